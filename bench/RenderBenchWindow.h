#pragma once
// The window the render benchmarks draw in: no sound, no vertical sync, no frame cap, so a
// frame costs what drawing it costs.
#include "desktop/DesktopOptions.h"

namespace renderbench {

inline pw::DesktopOptions UnpacedOptions() {
    pw::DesktopOptions opt;
    opt.audio = false;
    opt.vsync = false;
    opt.targetFps = 0;
    return opt;
}

inline constexpr const char* kNoDisplay =
    "no X display or OpenGL 3.3; run under xvfb-run -a -s \"-screen 0 1280x1024x24\"";

}  // namespace renderbench
