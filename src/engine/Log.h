#pragma once
// The engine log: three levels, to standard error and to a log file. Thread-safe, so the
// store's writer thread and service workers can report too.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace pw {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Appends every line to this file as well (empty path: no file). Once the file holds more
    // than maxBytes (0: no cap) it becomes "<file>.old", replacing the one before, and a new
    // file starts, so the log never takes more than twice the cap.
    static void SetFile(const std::filesystem::path& path, std::uintmax_t maxBytes = 0);
    // Whether lines are echoed to standard error (on by default; tests turn it off).
    static void SetEcho(bool echo);
    // Lines below this level are dropped from stderr and file (listeners still see them).
    static void SetMinimumLevel(LogLevel level);
    // Listeners see every line; tests use them to read the log.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace pw
