#pragma once
// The browser front-end: the desktop front-end's window, renderer, sound and input inside the
// page's canvas, stepped by the browser's animation frames instead of a loop of its own. Each
// frame it fits the canvas to the viewport (the portrait game letterboxed on a landscape
// screen, the device pixel ratio capped so software WebGL stays smooth, the 3D view drawn at
// fewer pixels while frames run slow); a hidden page pauses the game and saves. The page outlives main, so the app lives on the heap.
#include <memory>
#include <string>

#include "desktop/DesktopApp.h"
#include "desktop/DesktopOptions.h"
#include "desktop/FrameScaler.h"
#include "desktop/ui/UiRenderer.h"
#include "engine/local/LocalDevice.h"
#include "engine/loop/FrameLoop.h"

namespace pw {

class WebApp {
public:
    struct Options {
        DesktopOptions desktop;
        double maxPixelRatio = 3.0;          // with a graphics card
        double maxSoftwarePixelRatio = 2.0;  // when WebGL draws in software (SwiftShader, llvmpipe)
        double widestAspect = 9.0 / 16.0;    // width over height; a wider viewport is letterboxed
    };

    // Opens the canvas for the runtime and hands the frames to the browser; returns at once.
    // false when the canvas or WebGL 2 cannot be had (logged).
    static bool Start(FrameLoop& rt, const Options& options, LocalDevice* device);

private:
    WebApp(FrameLoop& rt, const Options& options);
    bool Open(LocalDevice* device);
    static void FrameThunk(void* self);
    void Frame();
    void FitCanvas();
    // The safe area's insets (env(safe-area-inset-*)), read again when the viewport changes.
    void ReadSafeInsets();
    // Tells the page's script whether a finger holds the game's stick and how far it leans.
    void ReportFinger();
    // Colours the page around the canvas with the level's sky (set when it changes).
    void MatchPageToSky();
    // Feeds the frame's interval to the scaler and applies the 3D view's new scale.
    void AdaptScale(double intervalMs);
    void CountLaunch();
    // The WebGL renderer's name, when the browser tells it.
    static std::string RendererName();
    static int OnVisibility(int eventType, const void* event, void* self);

    FrameLoop& rt_;
    Options options_;
    DesktopApp app_;
    UiRenderer ui_;
    double cssW_ = 0, cssH_ = 0, ratio_ = 0;
    double viewportW_ = 0, viewportH_ = 0, insetTop_ = 0, insetBottom_ = 0;
    double ratioCap_ = 2.0;
    FrameScaler scaler_;
    bool adaptive_ = true;  // ?adaptive=0 keeps the 3D view at the canvas's full size
    double lastFrameMs_ = 0;
    int pageTop_ = -1, pageHorizon_ = -1;  // the sky colours the page shows, as 0xRRGGBB
    long frames_ = 0;
};

}  // namespace pw
