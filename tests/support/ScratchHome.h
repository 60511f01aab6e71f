#pragma once
// Points the data, config and state folders of this process (and of the programs it starts) at
// a fresh temporary folder for as long as it lives, so tests and benchmarks never read or write
// the player's own save, reminders or analytics.
#include <cstdlib>
#include <filesystem>

#include "ScratchDir.h"

namespace pwtest {

class ScratchHome {
public:
    ScratchHome() {
        Point("XDG_DATA_HOME", "data");
        Point("XDG_CONFIG_HOME", "config");
        Point("XDG_STATE_HOME", "state");
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    void Point(const char* variable, const char* folder) {
        std::filesystem::create_directories(dir_ / folder);
        ::setenv(variable, (dir_ / folder).c_str(), 1);
    }

    ScratchDir dir_;
};

}  // namespace pwtest
