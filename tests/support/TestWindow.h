#pragma once
// A window for the render tests: a silent desktop front-end without vsync on the test's frame
// loop, or nothing when there is no display (the test then skips with kNoWindow).
#include <memory>

#include "desktop/DesktopApp.h"
#include "desktop/DesktopOptions.h"

namespace pwtest {

inline constexpr const char* kNoWindow =
    "no X display or OpenGL 3.3: run the render tests under xvfb-run -a -s \"-screen 0 1280x1024x24\"";

inline std::unique_ptr<pw::DesktopApp> OpenTestWindow(pw::FrameLoop& loop) {
    pw::DesktopOptions opt;
    opt.audio = false;
    opt.vsync = false;
    opt.pauseWhenAway = false;  // the tests' windows share one display and take each other's focus
    auto app = std::make_unique<pw::DesktopApp>(opt);
    if (!app->Open(loop)) return nullptr;
    return app;
}

}  // namespace pwtest
