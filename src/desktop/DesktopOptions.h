#pragma once
// How the window starts, as the command line asks.
#include <string>

namespace pw {

struct DesktopOptions {
    int width = 540, height = 960;  // window size in points (portrait)
    bool fullscreen = false;
    std::string screenshotPath;     // non-empty: save frame `screenshotFrame` as PNG, then quit
    int screenshotFrame = 5;
    bool vsync = true;
    int targetFps = 60;             // <= 0: no cap
    bool audio = true;
    std::string title = "Pelliwick";
};

}  // namespace pw
