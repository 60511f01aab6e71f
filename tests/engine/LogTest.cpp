/*
 * Points the process-wide log at a file in a scratch directory and checks how its size is kept
 * down. With a cap, a full file is set aside under the same name plus .old and a fresh one is
 * started; without a cap it just grows. The fixture detaches the file after a test, because the
 * log's target is static state that would outlive the directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "support/ScratchDir.h"

namespace pwtest {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { pw::Log::SetEcho(false); }
    void TearDown() override { pw::Log::SetFile({}); }
    ScratchDir dir;
};

TEST_F(LogFileTest, AFullFileMakesWayForANewOneAndOnlyOneOldFileIsKept) {
    const std::filesystem::path file = dir / "game.log";
    pw::Log::SetFile(file, 1000);
    // A message is 46 or 47 characters before any prefix, so a hundred pass the 1000-byte cap
    // several times over.
    for (int i = 0; i < 100; ++i) pw::Log::Info("line " + std::to_string(i) + std::string(40, '.'));
    EXPECT_LE(std::filesystem::file_size(file), 1000u + 60u);
    EXPECT_LE(std::filesystem::file_size(file.string() + ".old"), 1000u + 60u);
    EXPECT_NE(Read(file).find("line 99"), std::string::npos);
    EXPECT_EQ(Read(file.string() + ".old").find("line 0."), std::string::npos);  // long gone
}

TEST_F(LogFileTest, AFileAlreadyOverTheCapIsSetAsideWhenOpened) {
    const std::filesystem::path file = dir / "game.log";
    std::ofstream(file) << std::string(5000, 'x') << '\n';
    pw::Log::SetFile(file, 1000);
    pw::Log::Warning("fresh");
    EXPECT_EQ(Read(file), "[warning] fresh\n");
    // The 5000 characters and their newline moved over whole.
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".old"), 5001u);
}

TEST_F(LogFileTest, WithoutACapTheFileKeepsGrowing) {
    const std::filesystem::path file = dir / "game.log";
    pw::Log::SetFile(file);
    for (int i = 0; i < 100; ++i) pw::Log::Info(std::string(50, '.'));
    EXPECT_GT(std::filesystem::file_size(file), 5000u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".old"));
}

}  // namespace
}  // namespace pwtest
