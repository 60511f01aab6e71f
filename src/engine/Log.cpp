/*
 * Sends each message to standard error, an optional file and the registered listeners, all
 * configured through one mutex-guarded state. Write does the output and the size accounting under
 * the lock, then calls the listeners after releasing it. The level threshold and the echo flag
 * gate only the output, so listeners get dropped lines too. SetFile and Write share the rollover
 * step, taken once the byte count passes a nonzero cap.
 */
#include "engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace pw {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t maxBytes = 0, written = 0;
    bool echo = true;
    LogLevel minimum = LogLevel::Info;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

// Never destroyed: workers still stopping at exit may report, and the log must outlive them.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// The full file becomes "<file>.old" and an empty one takes its place. Called with the lock held.
void StartNewFile(LogState& s) {
    s.file.close();
    std::error_code ec;
    // A failed rename is ignored: the truncating open below still empties the file, so the count
    // can restart at zero.
    std::filesystem::rename(s.path, s.path.string() + ".old", ec);
    s.file.open(s.path, std::ios::trunc);
    s.written = 0;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.minimum) {
            if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
            if (s.file.is_open()) {
                s.file << '[' << LevelName(level) << "] " << message << '\n';
                s.file.flush();
                // The 4 stands for the two brackets, the space and the newline: "hello" at Info
                // adds 4 + 4 + 5 = 13 bytes.
                s.written += std::string_view(LevelName(level)).size() + 4 + message.size();
                if (s.maxBytes && s.written > s.maxBytes) StartNewFile(s);
            }
        }
        // Copied so the listeners run without the mutex, which is not recursive; a listener may
        // therefore log or change the listener list itself.
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners) listener(level, message);
}

void Log::SetFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
    s.path = path;
    s.maxBytes = maxBytes;
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The file is opened for appending, so bytes from earlier runs count towards the cap; a file
    // that does not exist yet counts as 0.
    s.written = ec ? 0 : size;
    s.file.open(path, std::ios::app);
    if (maxBytes && s.written > maxBytes) StartNewFile(s);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& entry) { return entry.first == id; });
}

}  // namespace pw
