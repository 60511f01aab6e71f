#pragma once
// Writes uncaught failures to crash.log before the process ends: a std::terminate handler
// (with the exception's text) and handlers for fatal signals, whose write is async-signal-safe.
// Recorded (caught) exceptions and crash-log lines are appended to the same file.
#include <filesystem>
#include <string_view>

namespace pw {

class CrashReporter {
public:
    // Installs the handlers once; later calls only change the file.
    static void Install(const std::filesystem::path& file);
    static bool installed();
    // The file the handlers write to (empty before Install).
    static std::filesystem::path file();
    // One line "<local time> <kind> <text>" appended to a crash file (kind: EXCEPTION, LOG).
    static void Append(const std::filesystem::path& file, std::string_view kind, std::string_view text);
};

}  // namespace pw
