#pragma once
// The desktop front-end: an SDL2 window with an OpenGL 3.3 context, the scene renderer, the
// sound device and the input devices. It feeds the runtime's input at the start of each frame
// and draws near its end; closing the window quits the way a phone app quits.
#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/DesktopInput.h"
#include "desktop/DesktopOptions.h"
#include "desktop/FullscreenToggle.h"
#include "desktop/RenderScale.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SnapshotRenderer.h"
#include "desktop/UiPass.h"
#include "engine/local/LocalDevice.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Color.h"

namespace pw {

class DesktopApp : public FrontEnd {
public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp() override;
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window, the GL context, the renderer, the sound device and the input devices
    // for this runtime. Logs and returns false when there is no display or no OpenGL 3.3.
    bool Open(FrameLoop& rt);
    // Runs frames until the runtime quits (window closed, or the screenshot was taken).
    // Returns the process exit code: 0, or 1 when a requested screenshot could not be saved.
    int Run();
    // One frame of the loop: runtime frame, then Present (tests and benchmarks step with it).
    void Step(double realDelta);
    // Shows the frame just drawn (swaps the window's buffers).
    void Present();

    // FrontEnd.
    void PollInput() override;
    void Render() override;

    // Pauses or resumes the game as a phone app is when it leaves or regains the screen.
    void SetPaused(bool paused);

    // The UI drawer (not owned); null draws no UI.
    void SetUiPass(UiPass* pass) { uiPass_ = pass ? pass : &nullUi_; }

    // Device switches the game can flip while running.
    void SetTargetFrameRate(int fps) { options_.targetFps = fps; }
    void SetVSyncCount(int count);
    void SetKeepScreenOn(bool on);
    void SetMultiTouchEnabled(bool on);
    void ToggleFullscreen();
    // Hooks for the device facilities (frame rate, vertical sync, screen awake, multi-touch,
    // haptics) bound to this window.
    DeviceHooks MakeDeviceHooks();

    // The colour of one pixel of the last drawn frame (bottom-left origin), read before the swap.
    Color ReadPixel(int x, int y) const;
    bool SaveScreenshot(const std::string& path) const;
    int drawableWidth() const { return pixelW_; }
    int drawableHeight() const { return pixelH_; }
    const ViewBox& view() const { return view_; }
    SceneRenderer& renderer() { return *renderer_; }
    // Null when snapshots cannot be drawn here (their fallback pictures are shown).
    SnapshotRenderer* snapshots() { return snapshots_.get(); }
    SDL_Window* window() const { return window_; }
    bool screenshotFailed() const { return screenshotFailed_; }

private:
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void UpdateSize();
    void WaitForNextFrame(uint64_t frameStart);
    // Feeds the time a frame took to the render scale, when it is in charge.
    void JudgeFrame(uint64_t frameStart);
    // Whether OpenGL draws on the CPU here (Mesa's llvmpipe, SwiftShader, ...).
    static bool SoftwareRenderer();

    DesktopOptions options_;
    FrameLoop* rt_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<SceneRenderer> renderer_;  // released while the GL context still exists
    std::unique_ptr<SnapshotRenderer> snapshots_;  // likewise
    bool audioOpened_ = false;
    std::unique_ptr<DesktopInput> input_;
    NullUiPass nullUi_;
    UiPass* uiPass_ = &nullUi_;
    int pixelW_ = 0, pixelH_ = 0;
    ViewBox view_;  // where the game draws in the drawable
    FullscreenToggle fullscreen_;
    bool sdlStarted_ = false;
    bool paused_ = false, minimised_ = false;
    bool screenshotFailed_ = false;
    uint64_t framesDrawn_ = 0;
    RenderScale renderScale_;
    bool scaleByFrameTime_ = false;  // auto render scale asked for, and the renderer is software
};

// Opens a window for the frame loop and plays until it quits. Returns the exit code.
// When a device is given, its window-bound switches act on this window while it is open.
int RunWindowed(FrameLoop& rt, const DesktopOptions& options, UiPass* uiPass = nullptr, LocalDevice* device = nullptr);

}  // namespace pw
