/*
 * Checks that the crash reporter leaves an entry in its file when the process dies, from an
 * uncaught exception or from a fatal signal. Each death test runs its block in a child process,
 * and the parent then reads the file the child wrote.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "engine/local/CrashReporter.h"
#include "engine/local/ServiceTestSupport.h"

namespace pwtest {
namespace {

std::string Contents(const std::filesystem::path& file) {
    std::string all;
    for (const auto& line : ReadLines(file)) all += line + "\n";
    return all;
}

TEST(CrashReporterDeathTest, UncaughtExceptionIsWrittenBeforeTheProcessEnds) {
    ScratchDir dir;
    const auto file = dir / "crash.log";
    EXPECT_DEATH(
        {
            pw::CrashReporter::Install(file);
            try {
                throw std::runtime_error("bridge data missing");
            } catch (...) {
                // Called inside the handler, while the exception is still the current one, so its
                // message can still be read.
                std::terminate();
            }
        },
        "");
    EXPECT_NE(Contents(file).find("FATAL uncaught exception: bridge data missing"), std::string::npos);
    EXPECT_EQ(ReadLines(file).size(), 1u) << "the abort that follows adds no second entry";
}

TEST(CrashReporterDeathTest, FatalSignalIsWritten) {
    ScratchDir dir;
    const auto file = dir / "crash.log";
    EXPECT_DEATH(
        {
            pw::CrashReporter::Install(file);
            std::raise(SIGSEGV);
        },
        "");
    EXPECT_NE(Contents(file).find("FATAL SIGSEGV"), std::string::npos);
}

}  // namespace
}  // namespace pwtest
