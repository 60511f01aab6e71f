/*
 * Works out each directory anew on every call: first an override from the shared static state,
 * then the environment, then a fixed fallback. An empty override means unset, so giving a setter
 * an empty path restores the lookup. The state has no lock, so setters must not run while another
 * thread asks for a path.
 */
#include "engine/Paths.h"

#include <cstdlib>

namespace pw {
namespace {

struct PathState {
    std::filesystem::path data, config, assets;
    bool dataOverridden = false;
};

PathState& State() {
    static PathState s;
    return s;
}

std::filesystem::path XdgDir(const char* variable, const char* fallback) {
    // A variable set to nothing counts as unset. With HOME missing as well, the result is relative
    // to the working directory, such as ./.config/pelliwick.
    if (const char* v = std::getenv(variable); v && *v) return std::filesystem::path(v) / "pelliwick";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback / "pelliwick";
}

}  // namespace

std::filesystem::path Paths::DataDir() {
    auto& s = State();
    return s.data.empty() ? XdgDir("XDG_DATA_HOME", ".local/share") : s.data;
}

std::filesystem::path Paths::ConfigDir() {
    auto& s = State();
    return s.config.empty() ? XdgDir("XDG_CONFIG_HOME", ".config") : s.config;
}

std::filesystem::path Paths::StateDir() {
    auto& s = State();
    if (s.dataOverridden) return s.data / "logs";
    return XdgDir("XDG_STATE_HOME", ".local/state");
}

std::filesystem::path Paths::AssetDir() {
    auto& s = State();
    if (!s.assets.empty()) return s.assets;
    if (const char* v = std::getenv("PELLIWICK_ASSETS"); v && *v) return v;
#ifdef PW_SOURCE_DIR
    return std::filesystem::path(PW_SOURCE_DIR) / "data";
#else
    return "data";
#endif
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
    State().data = dir;
    // Moves StateDir along with the data: /tmp/t puts the logs in /tmp/t/logs.
    State().dataOverridden = !dir.empty();
}

void Paths::SetConfigDir(const std::filesystem::path& dir) { State().config = dir; }
void Paths::SetAssetDir(const std::filesystem::path& dir) { State().assets = dir; }

}  // namespace pw
