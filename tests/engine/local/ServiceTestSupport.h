#pragma once
// Helpers for the local service tests: the scratch folder, settings installed for one test,
// and waiting on the main-thread queue for work finished by worker threads.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Settings.h"
#include "engine/services/MainThreadQueue.h"
#include "support/ScratchDir.h"

namespace pwtest {

// Installs its own Settings as the instance for its lifetime.
class ScopedSettings {
public:
    ScopedSettings() : previous_(pw::Settings::Current()) { pw::Settings::SetCurrent(&settings); }
    ~ScopedSettings() { pw::Settings::SetCurrent(previous_); }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;
    pw::Settings settings;

private:
    pw::Settings* previous_;
};

// Drains the queue until done() holds or the real-time limit passes.
inline bool DrainUntil(pw::MainThreadQueue& queue, const std::function<bool()>& done, double limitSeconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (std::chrono::steady_clock::now() < end) {
        queue.Drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace pwtest
