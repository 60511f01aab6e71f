#pragma once
// Where the program keeps things: the save store and analytics (data), the user's settings
// (config), logs (state), and the designers' files shipped with the game (assets).
#include <filesystem>

namespace pw {

class Paths {
public:
    // $XDG_DATA_HOME/pelliwick, default ~/.local/share/pelliwick; --data-dir replaces it.
    static std::filesystem::path DataDir();
    // $XDG_CONFIG_HOME/pelliwick, default ~/.config/pelliwick; --config-dir replaces it.
    static std::filesystem::path ConfigDir();
    // $XDG_STATE_HOME/pelliwick, default ~/.local/state/pelliwick (under the data dir when
    // --data-dir is given, so tests never touch the real home).
    static std::filesystem::path StateDir();
    // The game's own data folder (data/ of the source tree unless $PELLIWICK_ASSETS says otherwise).
    static std::filesystem::path AssetDir();

    static void SetDataDir(const std::filesystem::path& dir);
    static void SetConfigDir(const std::filesystem::path& dir);
    static void SetAssetDir(const std::filesystem::path& dir);
};

}  // namespace pw
