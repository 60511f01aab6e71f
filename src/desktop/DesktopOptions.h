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
    // Losing the focus or being minimised pauses the app (tests' windows, which share one
    // display and steal each other's focus, turn it off).
    bool pauseWhenAway = true;
    // On a software renderer, draw the scene at a lower resolution while frames run late
    // (never while taking a screenshot, which shows the full resolution).
    bool autoRenderScale = false;
    int frameBudgetFps = 0;         // the rate that scale keeps up with; <= 0: targetFps, or 60 uncapped
    std::string title = "Pelliwick";
};

}  // namespace pw
