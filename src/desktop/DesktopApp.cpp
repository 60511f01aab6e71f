/*
 * Open builds the window, GL context, renderers, input and sound in that order and registers this
 * object as the runtime's front end last. Run then repeats Step and WaitForNextFrame until the
 * runtime quits; inside Step the runtime's frame calls back into PollInput and Render, after which
 * Present swaps the buffers and JudgeFrame may adjust the render scale. Window events drive
 * minimised_, which stops drawing, and paused_, which holds the game and its sound. UpdateSize
 * keeps the renderer's view, the input mapping and the game's screen size in agreement. The
 * destructor also copes with an Open that stopped halfway.
 */
#include "desktop/DesktopApp.h"

#include "desktop/Gl.h"
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <string>

#include "desktop/DesktopHaptics.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlAudioDevice.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"

namespace pw {

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    // rt_ is set only once the renderer is up, so after an earlier failure in Open there is
    // nothing to detach.
    if (rt_) {
        if (audioOpened_) rt_->audio().SetDevice(nullptr);  // stop the sound thread before SDL goes
        rt_->SetFrontEnd(nullptr);
    }
    // The renderers own GL objects and must go before the context, the context before its window,
    // and SDL itself last.
    input_.reset();
    snapshots_.reset();
    renderer_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool DesktopApp::Open(FrameLoop& rt) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("[window] cannot open a window (") + SDL_GetError() +
                   "); set DISPLAY to a running X server or Wayland session, or run with --headless");
        return false;
    }
    sdlStarted_ = true;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no gamepad support is normal: no warning
#ifdef __EMSCRIPTEN__
    // WebGL 2; the page sizes the canvas itself (see web/WebApp).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    // SDL reads the GL attributes when it creates the window and the context, so they all have to
    // be set before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    Uint32 flags = SDL_WINDOW_OPENGL;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Colour only: the scene is drawn into a picture of its own with depth (see ScaledTarget).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
#ifdef __EMSCRIPTEN__
        Log::Error(std::string("[window] the page's canvas cannot be opened (") + SDL_GetError() +
                   "); reload the page, or open it in a current browser");
#else
        Log::Error(std::string("[window] cannot create the window (") + SDL_GetError() + "); run with --headless");
#endif
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
#ifdef __EMSCRIPTEN__
        Log::Error(std::string("[window] WebGL 2 is not available in this browser (") + SDL_GetError() +
                   "); turn on hardware acceleration in the browser's settings or open the page in a current browser");
#else
        Log::Error(std::string("[window] OpenGL 3.3 is not available (") + SDL_GetError() +
                   "); update the graphics driver or run with --headless");
#endif
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SetVSyncCount(options_.vsync ? 1 : 0);
    renderer_ = std::make_unique<SceneRenderer>();
    if (!renderer_->Init()) return false;
    // A screenshot run keeps its scale fixed, so the picture does not depend on how fast the
    // machine draws. SoftwareRenderer asks GL for its name and needs the context made current
    // above.
    scaleByFrameTime_ = options_.autoRenderScale && options_.screenshotPath.empty() && SoftwareRenderer();
    // An explicit budget comes first, then the frame-rate cap, then 60. With no budget and a cap
    // of 30 a frame may take 1000 / 30, about 33.3 ms.
    const int budgetFps = options_.frameBudgetFps > 0 ? options_.frameBudgetFps
                          : options_.targetFps > 0    ? options_.targetFps
                                                      : 60;
    renderScale_.SetBudget(1000.0 / budgetFps);
    snapshots_ = std::make_unique<SnapshotRenderer>();
    // Snapshots are optional: a failure here leaves the pointer null and Open goes on, unlike a
    // failure of the main renderer.
    if (!snapshots_->Init()) snapshots_.reset();

    // UpdateSize below uses both rt_ and input_, so they are set before it is called.
    rt_ = &rt;
    input_ = std::make_unique<DesktopInput>();
    SDL_StopTextInput();  // typing starts only when a text field is being edited
    UpdateSize();
    if (options_.audio) {
        if (auto device = SdlAudioDevice::Open(rt.audio())) {
            rt.audio().SetDevice(std::move(device));
            audioOpened_ = true;
        }
    }
    // Last, so that the runtime cannot call PollInput or Render before everything they use exists.
    rt.SetFrontEnd(this);
    return true;
}

int DesktopApp::Run() {
    // Without a successful Open there is no runtime to run.
    if (!rt_) return 1;
    const double freq = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    bool first = true;
    while (!rt_->quitRequested()) {
        const uint64_t start = SDL_GetPerformanceCounter();
        // The first frame has no earlier one to measure from; the real difference would be almost
        // zero, so it counts as a 60th of a second.
        const double dt = first ? 1.0 / 60.0 : double(start - last) / freq;
        first = false;
        last = start;
        Step(dt);
        WaitForNextFrame(start);
    }
    return screenshotFailed_ ? 1 : 0;
}

// The time handed to JudgeFrame covers the runtime's frame and the swap but not the wait for the
// next frame, which Run does afterwards.
void DesktopApp::Step(double realDelta) {
    const uint64_t start = SDL_GetPerformanceCounter();
    rt_->Frame(realDelta);
    Present();
    JudgeFrame(start);
}

void DesktopApp::JudgeFrame(uint64_t frameStart) {
    // A minimised window draws nothing, so its short frames would make the renderer look faster
    // than it is.
    if (!scaleByFrameTime_ || minimised_) return;
    // A software renderer finishes drawing inside the swap, so this is the frame's whole cost.
    const double ms = double(SDL_GetPerformanceCounter() - frameStart) * 1000.0 / double(SDL_GetPerformanceFrequency());
    renderScale_.AddFrame(ms);
    // The frame is already on screen, so the new scale shows from the next one.
    renderer_->SetResolutionScale(renderScale_.scale());
}

void DesktopApp::Present() {
    if (!minimised_) SDL_GL_SwapWindow(window_);
}

// Looks for known names inside the GL_RENDERER string, with case mattering. The string is null
// when no context is current, and that counts as hardware.
bool DesktopApp::SoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string n = name;
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

// Sleeps for most of the time left, then spins, because SDL_Delay can oversleep. At 60 fps a frame
// lasts 16.67 ms; if 6 ms are used, 10.67 are left, it sleeps 9 ms and polls the clock for the
// last 1.67 or so. There is no wait without a cap or in a screenshot run.
void DesktopApp::WaitForNextFrame(uint64_t frameStart) {
    if (options_.targetFps <= 0 || !options_.screenshotPath.empty()) return;
    const double freq = double(SDL_GetPerformanceFrequency());
    const double frameSeconds = 1.0 / options_.targetFps;
    for (;;) {
        const double left = frameSeconds - double(SDL_GetPerformanceCounter() - frameStart) / freq;
        if (left <= 0) return;
        if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000));
    }
}

// ---------------------------------------------------------------- FrontEnd

void DesktopApp::PollInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: rt_->Quit(); break;
        case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
        case SDL_KEYDOWN:
            // F11 and Alt+Enter are kept from the game. Key repeats are swallowed too, or holding
            // the key would flip the window back and forth.
            if (e.key.keysym.sym == SDLK_F11 ||
                ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))) {
                if (!e.key.repeat) ToggleFullscreen();
                break;
            }
            input_->Handle(e, *rt_);
            break;
        default: input_->Handle(e, *rt_); break;
        }
    }
    // Once per frame, after the queue is empty, so the sticks are read with this frame's events
    // already handled.
    input_->UpdateSticks(*rt_);
}

void DesktopApp::Render() {
    if (minimised_) return;
    // Checked every frame as well as on events; it returns early while the pixel size is
    // unchanged.
    UpdateSize();
    if (snapshots_) snapshots_->DrawPending();
    renderer_->Render(view_, pixelW_, pixelH_, *uiPass_);
    ++framesDrawn_;
    // Frames count from 1, and a screenshotFrame of 0 or less means the first. The picture is
    // taken before Present, since the back buffer's contents are undefined after a swap. Quit then
    // ends the loop, and Run turns a failed save into exit code 1.
    if (!options_.screenshotPath.empty() && framesDrawn_ == uint64_t(std::max(1, options_.screenshotFrame))) {
        screenshotFailed_ = !SaveScreenshot(options_.screenshotPath);
        rt_->Quit();
    }
}

void DesktopApp::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // Tracked even when pauseWhenAway is off, because Render and Present depend on it.
        // Minimising usually brings a focus loss as well; SetPaused ignores the second request.
        minimised_ = true;
        if (options_.pauseWhenAway) SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimised_ = false;
        if (options_.pauseWhenAway) SetPaused(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (options_.pauseWhenAway) SetPaused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (options_.pauseWhenAway) SetPaused(false);
        break;
    case SDL_WINDOWEVENT_CLOSE: rt_->Quit(); break;
    default: break;
    }
}

void DesktopApp::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Keys let go while another window has the focus send no release here, so without this they
    // would still count as held on return.
    if (paused) input_->ReleaseAll(*rt_);
    // The mix holds still (music and effects keep their place) until the window is back.
    rt_->audio().SetPaused(paused);
    rt_->Pause(paused);
}

// Window units and pixels differ on high-density screens: an 800 x 600 window may have 1600 x 1200
// pixels. Input gets both sizes to map between them, while the game is told only the size of the
// view box it draws in.
void DesktopApp::UpdateSize() {
    int w = 0, h = 0, pxW = 0, pxH = 0;
    SDL_GetWindowSize(window_, &w, &h);
#ifdef __EMSCRIPTEN__
    // The page gives the canvas its pixel size itself (the device pixel ratio, capped).
    emscripten_get_canvas_element_size("#canvas", &pxW, &pxH);
#else
    SDL_GL_GetDrawableSize(window_, &pxW, &pxH);
#endif
    // The stored size starts at 0 x 0, so the first call from Open goes on to set up the view and
    // the input.
    if (pxW == pixelW_ && pxH == pixelH_) return;
    pixelW_ = pxW;
    pixelH_ = pxH;
    view_ = GameView::Fit(pxW, pxH);
    input_->SetWindowSize(w, h, pxW, pxH);
    input_->SetView(view_);
    rt_->input().SetScreenSize(view_.width, view_.height);
}

// ---------------------------------------------------------------- device switches

void DesktopApp::SetVSyncCount(int count) {
    // Any positive count means on, so 2 also gives an interval of 1. Before the context exists the
    // wish is only stored, and Open applies it.
    options_.vsync = count > 0;
#ifndef __EMSCRIPTEN__  // the browser paces frames with its display
    if (gl_ && SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0) != 0 && options_.vsync)
        Log::Info("[window] vertical sync is not available here; the frame-rate cap paces frames instead");
#endif
}

void DesktopApp::SetKeepScreenOn(bool on) {
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void DesktopApp::SetMultiTouchEnabled(bool on) {
    // Has no effect until Open has succeeded, as there is no runtime to change.
    if (rt_) rt_->input().multiTouchEnabled = on;
}

void DesktopApp::ToggleFullscreen() {
    fullscreen_.Toggle(window_);
    // Applied at once, without waiting for the window's size event.
    UpdateSize();
}

// The hooks, apart from the haptic one, capture this object, so they must be cleared before it is
// destroyed, as RunWindowed does.
DeviceHooks DesktopApp::MakeDeviceHooks() {
    DeviceHooks hooks;
    hooks.setTargetFrameRate = [this](int fps) { SetTargetFrameRate(fps); };
    hooks.setVSyncCount = [this](int count) { SetVSyncCount(count); };
    hooks.setKeepScreenOn = [this](bool on) { SetKeepScreenOn(on); };
    hooks.setMultiTouchEnabled = [this](bool on) { SetMultiTouchEnabled(on); };
    hooks.hapticLight = [] { DesktopHaptics::Pulse(); };
    return hooks;
}

// ---------------------------------------------------------------- pixels

Color DesktopApp::ReadPixel(int x, int y) const {
    // Starts at zero, so a read that fails gives zero in all four channels.
    unsigned char px[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return Color::FromBytes(px[0], px[1], px[2], px[3]);
}

bool DesktopApp::SaveScreenshot(const std::string& path) const { return Screenshot::Save(path, pixelW_, pixelH_); }

// ---------------------------------------------------------------- entry

int RunWindowed(FrameLoop& rt, const DesktopOptions& options, UiPass* uiPass, LocalDevice* device) {
    DesktopApp app(options);
    if (!app.Open(rt)) return 1;
    app.SetUiPass(uiPass);
    if (device) device->SetHooks(app.MakeDeviceHooks());
    const int code = app.Run();
    // app is destroyed on return, and the device may outlive it; empty hooks keep it from calling
    // into a window that is gone.
    if (device) device->SetHooks({});
    return code;
}

}  // namespace pw
