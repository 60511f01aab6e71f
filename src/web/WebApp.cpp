#include "web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "desktop/DesktopHaptics.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/PreferenceStore.h"
#include "web/WebStorage.h"

namespace pw {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kLaunchKey = "web_launches";
// After ten seconds away, the next frame advances the game by 0.25 seconds, not 10.
constexpr double kLongestStep = 0.25;  // seconds; a page back from the background does not leap

}  // namespace

WebApp::WebApp(FrameLoop& rt, const Options& options) : rt_(rt), options_(options), app_(options.desktop) {}

bool WebApp::Start(FrameLoop& rt, const Options& options, LocalDevice* device) {
    // Lives as long as the page: the browser calls its frames after main has returned.
    auto* web = new WebApp(rt, options);
    // Open fails only before it registers the visibility callback, so no callback is left pointing
    // at the deleted object.
    if (!web->Open(device)) {
        delete web;
        EM_ASM({
            var status = document.getElementById("status");
            if (!status) return;
            status.dataset.final = "1";
            status.textContent = "This browser cannot show the game: it needs WebGL 2.";
        });
        return false;
    }
    // A rate of 0 leaves the timing to the browser's animation frames, and the final false makes
    // the call return so that Start can report success.
    emscripten_set_main_loop_arg(&WebApp::FrameThunk, web, 0, false);
    return true;
}

bool WebApp::Open(LocalDevice* device) {
    if (!app_.Open(rt_)) return false;
    app_.SetUiPass(&ui_);
    if (device) {
        DeviceHooks hooks = app_.MakeDeviceHooks();
        hooks.hapticLight = [] {
            // A phone's browser buzzes; a gamepad still rumbles where the browser has one.
            // Browsers refuse (and complain about) a pulse before the player has touched the page.
            EM_ASM({
                const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
                if (navigator.vibrate && touched) navigator.vibrate(15);
            });
            DesktopHaptics::Pulse();
        };
        device->SetHooks(std::move(hooks));
    }
    emscripten_set_visibilitychange_callback(
        this, false, [](int type, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
            return OnVisibility(type, e, self);
        });
    const std::string renderer = RendererName();
    const bool software = renderer.find("SwiftShader") != std::string::npos ||
                          renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("Software") != std::string::npos;
    ratioCap_ = software ? options_.maxSoftwarePixelRatio : options_.maxPixelRatio;
    // ?dpr=N in the address sets the cap (1 to 4), for slow devices and for measuring.
    const double asked = EM_ASM_DOUBLE({
        var v = parseFloat(new URLSearchParams(window.location.search).get("dpr"));
        return isFinite(v) ? v : 0;
    });
    if (asked >= 1 && asked <= 4) ratioCap_ = asked;
    adaptive_ = EM_ASM_INT({ return new URLSearchParams(window.location.search).get("adaptive") === "0" ? 0 : 1; }) != 0;
    FitCanvas();
    Log::Info("[web] Pelliwick " PW_VERSION " started in the browser: WebGL 2 (" +
              (renderer.empty() ? "renderer unknown" : renderer) + "), canvas " +
              std::to_string(std::lround(cssW_ * ratio_)) + "x" + std::to_string(std::lround(cssH_ * ratio_)) +
              " pixels at " + std::to_string(ratio_).substr(0, 4) + " per CSS pixel");
    CountLaunch();
    return true;
}

void WebApp::CountLaunch() {
    PreferenceStore* store = PreferenceStore::Current();
    if (!store) return;
    const int launches = store->GetInt(kLaunchKey, 0) + 1;
    store->SetInt(kLaunchKey, launches);
    Log::Info("[web] launch " + std::to_string(launches) + " of this browser");
}

// Gives an empty string when the context or the debug extension is not available; Open then logs
// the renderer as unknown and uses the normal cap.
std::string WebApp::RendererName() {
    char name[256] = {};
    EM_ASM(
        {
            var gl = typeof GLctx != "undefined" ? GLctx : null;
            var info = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
            var text = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
            stringToUTF8(text, $0, $1);
        },
        name, int(sizeof name));
    return name;
}

void WebApp::FrameThunk(void* self) { static_cast<WebApp*>(self)->Frame(); }

void WebApp::Frame() {
    const double now = emscripten_get_now();
    const double dt = frames_ == 0 ? 1.0 / 60.0 : std::min((now - lastFrameMs_) / 1000.0, kLongestStep);
    if (frames_ > 0) AdaptScale(now - lastFrameMs_);
    lastFrameMs_ = now;
    FitCanvas();
    app_.Step(dt);
    ++frames_;
    const double stepMs = emscripten_get_now() - now;
    EM_ASM(
        {
            if (Module.pwFrameDrawn) Module.pwFrameDrawn($0);
        },
        stepMs);
    ReportFinger();
    MatchPageToSky();
    if (frames_ == 1)
        Log::Info("[web] first frame drawn " + std::to_string(int(std::lround(now))) + " ms after the page opened");
    if (rt_.quitRequested()) {
        emscripten_cancel_main_loop();
        if (PreferenceStore* store = PreferenceStore::Current()) store->Flush();
        WebStorage::RequestSync();
        Log::Info("[web] the game has quit; reload the page to play again");
    }
}

void WebApp::MatchPageToSky() {
    const SkyMaterial& sky = RenderWorld::Current().settings.sky;
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const int top = byte(sky.top.r) << 16 | byte(sky.top.g) << 8 | byte(sky.top.b);
    const int horizon = byte(sky.horizon.r) << 16 | byte(sky.horizon.g) << 8 | byte(sky.horizon.b);
    if (top == pageTop_ && horizon == pageHorizon_) return;
    pageTop_ = top;
    pageHorizon_ = horizon;
    // Beside a portrait canvas on a wide screen the page shows the level's own sky, as the
    // desktop window does.
    EM_ASM(
        {
            var hex = function(c) { return "#" + ("00000" + c.toString(16)).slice(-6); };
            document.body.style.background = "linear-gradient(" + hex($0) + ", " + hex($1) + ")";
        },
        top, horizon);
}

void WebApp::ReportFinger() {
    const Joystick& stick = rt_.input().joystick();
    EM_ASM(
        {
            if (Module.pwFingerSteers) Module.pwFingerSteers($0, $1, $2);
        },
        stick.fingerHeld() ? 1 : 0, stick.Horizontal(), stick.Vertical());
}

void WebApp::AdaptScale(double intervalMs) {
    if (!adaptive_ || !scaler_.Frame(intervalMs)) return;
    app_.renderer().SetResolutionScale(scaler_.scale());
    Log::Info("[web] the 3D view is drawn at " + std::to_string(std::lround(scaler_.scale() * 100)) +
              "% of the canvas's size (frames took " + std::to_string(std::lround(scaler_.lastMeanMs())) + " ms)");
}

void WebApp::FitCanvas() {
    double vw = EM_ASM_DOUBLE({ return window.innerWidth; });
    double vh = EM_ASM_DOUBLE({ return window.innerHeight; });
    vw = std::max(vw, 1.0);
    vh = std::max(vh, 1.0);
    if (vw != viewportW_ || vh != viewportH_) ReadSafeInsets();
    viewportW_ = vw;
    viewportH_ = vh;
    // The game keeps off the edges the device keeps for itself (a notch, a home bar).
    const double safeH = std::max(vh - insetTop_ - insetBottom_, 1.0);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, ratioCap_);
    const double cssW = std::floor(std::min(vw, safeH * options_.widestAspect)), cssH = std::floor(safeH);
    if (cssW == cssW_ && cssH == cssH_ && ratio == ratio_) return;
    scaler_.Restart();  // frames at the old size say nothing about the new one
    cssW_ = cssW;
    cssH_ = cssH;
    ratio_ = ratio;
    // The window size is in CSS pixels (SDL maps mouse and touch through it); the canvas holds
    // the device pixels drawn. SDL sets the canvas to the window size, so ours comes after.
    SDL_SetWindowSize(app_.window(), int(cssW), int(cssH));
    emscripten_set_element_css_size(kCanvas, cssW, cssH);
    // The page centres the canvas; this moves it to the middle of the safe area.
    EM_ASM({ Module.canvas.style.marginTop = ($0 - $1) + "px"; }, insetTop_, insetBottom_);
    emscripten_set_canvas_element_size(kCanvas, int(std::lround(cssW * ratio)), int(std::lround(cssH * ratio)));
}

void WebApp::ReadSafeInsets() {
    insetTop_ = EM_ASM_DOUBLE({ return Module.pwSafeInset ? Module.pwSafeInset("top") : 0; });
    insetBottom_ = EM_ASM_DOUBLE({ return Module.pwSafeInset ? Module.pwSafeInset("bottom") : 0; });
    insetTop_ = std::clamp(insetTop_, 0.0, 200.0);
    insetBottom_ = std::clamp(insetBottom_, 0.0, 200.0);
}

int WebApp::OnVisibility(int, const void* event, void* self) {
    auto* web = static_cast<WebApp*>(self);
    const bool hidden = static_cast<const EmscriptenVisibilityChangeEvent*>(event)->hidden;
    web->app_.SetPaused(hidden);  // pausing saves progress (the store's pause hook)
    web->scaler_.Restart();
    if (hidden) {
        if (PreferenceStore* store = PreferenceStore::Current()) store->Checkpoint();
        WebStorage::RequestSync();
    }
    Log::Info(hidden ? "[web] page hidden: the game is paused and its progress stored"
                     : "[web] page shown: the game goes on");
    return 0;
}

}  // namespace pw
