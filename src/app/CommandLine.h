#pragma once
// The command line of the program: every flag, its value and its help text.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/Device.h"

namespace pelliwick {

struct CommandLine {
    bool help = false, version = false, headless = false, realtime = false;
    long frames = -1;
    std::string dataDir, configDir, assetDir;
    bool seedGiven = false;
    uint64_t seed = 0;
    // Window.
    int width = 0, height = 0;
    std::string screenshot;
    std::string previewAd;
    std::string openPanel;
    // --lang: the system language the game sees (Unknown: the locale decides).
    pw::SystemLanguage language = pw::SystemLanguage::Unknown;
    bool showcase = false, noVsync = false;
    int fps = 0;
    // Services and tools.
    bool notifications = false, offline = false, devHost = false, printSettings = false, prefs = false;
    int level = 0;  // 1-based level to start at (0: the stored one)
    std::string endMatch;  // "win" or "lose" (empty: play as usual)
    bool autoplay = false;
    int levels = 0;  // matches the bot plays (0: one headless, without end in the window)
    std::string error;

    bool Parse(int argc, char** argv);
    static std::string HelpText();
    // The system language of a text-table code (EN, VI, FR, DE, IT, JP, KR, PT, RU, ES, ZH; any
    // case); Unknown for the rest.
    static pw::SystemLanguage LanguageForCode(std::string_view code);
};

}  // namespace pelliwick
