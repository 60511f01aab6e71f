#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/AutoplayRunner.h"
#include "app/CommandLine.h"
#include "app/GameAdWords.h"
#include "content/Scenes.h"
#include "content/ShowcaseScene.h"
#include "core/PrefKeys.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/local/HouseAdNetwork.h"
#include "engine/local/HouseAdOverlay.h"
#include "engine/local/LocalDevice.h"
#include "engine/local/LocalNotifications.h"
#include "engine/local/LocalServices.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/RenderWorld.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"

#ifdef PW_HAS_DESKTOP
#include "desktop/DesktopApp.h"
#include "desktop/ui/UiRenderer.h"
#endif
#ifdef PW_HAS_WEB
#include "web/WebApp.h"
#include "web/WebServices.h"
#endif

namespace pelliwick {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
// The log file's cap; one earlier file is kept beside it. The page's log lives in memory.
#ifdef PW_HAS_WEB
constexpr std::uintmax_t kLogFileCap = 256 * 1024;
#else
constexpr std::uintmax_t kLogFileCap = 4 * 1024 * 1024;
#endif

void ApplyPaths(const CommandLine& cl) {
    if (!cl.dataDir.empty()) pw::Paths::SetDataDir(cl.dataDir);
    if (!cl.configDir.empty()) pw::Paths::SetConfigDir(cl.configDir);
    if (!cl.assetDir.empty()) pw::Paths::SetAssetDir(cl.assetDir);
}

void ApplyFlagsToSettings(const CommandLine& cl, pw::Settings& settings) {
    if (cl.devHost) settings.Set("dev_host", true);
    // No one is there to close an ad (headless), or the bot plays and a person only watches.
    if (cl.headless || cl.autoplay) settings.Set("ads.house.auto_close", true);
    if (cl.offline) settings.Set("offline", true);
}

// Everything that lives for the app run: settings, the save store, the runtime.
class AppSession {
public:
    explicit AppSession(const CommandLine& cl) : cl_(cl) {
        services_.Install();
        services_.SetHouseAdWords(GameAdWords());
    }

    bool Start() {
        if (!settings_.Load()) {
            std::fprintf(stderr, "pelliwick: %s\n", settings_.LastError().c_str());
            return false;
        }
        ApplyFlagsToSettings(cl_, settings_);
        pw::Settings::SetCurrent(&settings_);
#ifdef PW_HAS_WEB
        web_.Install(store_);
#endif
        if (cl_.offline)
            if (pw::LocalDevice* device = LocalDevice()) device->SetOffline(true);
        if (cl_.headless && !cl_.realtime) Simulate();
        // No renderer draws a headless run, so what only the picture uses is not computed.
        if (cl_.headless) pw::RenderWorld::Current().drawn = false;
        store_.Open();
        pw::PreferenceStore::SetCurrent(&store_);
        ApplyLanguage();
        runtime_->SetEndOfFrameHook([this] { store_.EndFrame(); });
        runtime_->SetPauseHook([this](bool paused) {
            if (paused) store_.Flush();
        });
        runtime_->SetQuitHook([this] { store_.Flush(); });
        content::SceneOptions scenes;
        scenes.previewAd = cl_.previewAd;
        scenes.startLevel = cl_.level - 1;
        scenes.openPanel = cl_.openPanel;
        scenes.endMatch = cl_.endMatch;
        content::RegisterScenes(*runtime_, scenes);
        pw::ShowcaseScene::Register(*runtime_);
        runtime_->LoadScene(cl_.showcase ? pw::ShowcaseScene::kName : "Loading");
        if (cl_.autoplay && !cl_.showcase) StartAutoplay();
        return true;
    }

    // The bot plays; each match's line goes to standard output as soon as it ends.
    void StartAutoplay() {
        pw::GameObject* go = runtime_->CreateObject("AutoplayRunner");
        runtime_->DontDestroyOnLoad(go);
        auto* runner = go->AddComponent<AutoplayRunner>();
        runner_ = runner;
        runner->matches = cl_.levels > 0 ? cl_.levels : (cl_.headless ? 1 : 0);
        runner->print = [](const std::string& line) {
            std::fputs((line + "\n").c_str(), stdout);
            std::fflush(stdout);
        };
        runner->adOnScreen = [this] { return AdOnScreen(); };
    }

    // The house network's full-screen ad on screen, as the bot's line counts it.
    int AdOnScreen() {
        const pw::HouseAdOverlay* overlay = services_.House().overlay();
        if (!overlay) return -1;
        switch (overlay->format()) {
            case pw::AdFormat::Interstitial: return int(MatchRecord::Ad::Interstitial);
            case pw::AdFormat::Rewarded: return int(MatchRecord::Ad::Rewarded);
            case pw::AdFormat::AppOpen: return int(MatchRecord::Ad::AppOpen);
            default: return -1;
        }
    }

    int RunHeadless() {
        using Clock = std::chrono::steady_clock;
        auto next = Clock::now();
        for (long i = 0; (cl_.frames < 0 || i < cl_.frames) && !runtime_->quitRequested(); ++i) {
            runtime_->Frame(kHeadlessFrame);
            if (!cl_.realtime) continue;
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kHeadlessFrame));
            std::this_thread::sleep_until(next);
        }
        return Blocked() ? kBlockedExit : 0;
    }

    // A bot run that could not go on ends with a failure, so a script sees it.
    static constexpr int kBlockedExit = 3;
    bool Blocked() const { return runner_ && runner_->blocked(); }

    int RunWindowed() {
#ifdef PW_HAS_WEB
        return pw::WebApp::Start(*runtime_, pw::WebApp::Options{}, LocalDevice()) ? 0 : 1;
#elif defined(PW_HAS_DESKTOP)
        pw::DesktopOptions opt;
        if (cl_.width > 0) {
            opt.width = cl_.width;
            opt.height = cl_.height;
        }
        opt.screenshotPath = cl_.screenshot;
        if (cl_.frames >= 0) opt.screenshotFrame = int(cl_.frames);
        opt.vsync = !cl_.noVsync;
        opt.autoRenderScale = true;
        if (cl_.fps > 0) opt.targetFps = cl_.fps;
        pw::UiRenderer ui;
        const int code = pw::RunWindowed(*runtime_, opt, &ui, LocalDevice());
        return code == 0 && Blocked() ? kBlockedExit : code;
#else
        std::fprintf(stderr, "pelliwick: this build has no window; use --headless\n");
        return 1;
#endif
    }

    // A headless run is a simulation: the services answer on the frame loop's own clock, at the
    // frame their latency ends, and the device does not look at this machine's network.
    void Simulate() {
        pw::MainThreadQueue& queue = pw::Services::MainThread();
        queue.SetClock([rt = runtime_.get()] { return rt->realtimeSinceStartup(); });
        queue.SetSimulated(true);
        if (pw::LocalDevice* device = LocalDevice()) device->SetSimulated(true);
    }

    // --lang: the device reports that language, and the choice stored by an earlier run is
    // dropped so the game settles on it as on a first launch.
    void ApplyLanguage() {
        if (cl_.language == pw::SystemLanguage::Unknown) return;
        if (pw::LocalDevice* device = LocalDevice()) device->SetLanguage(cl_.language);
        store_.DeleteKey(PrefKeys::Language);
    }

    // key, type and value of every stored key, one a line, sorted by key; after the quit hooks,
    // so what a run saves on quit is shown too.
    void PrintPrefs() {
        runtime_->Quit();
        std::vector<std::pair<std::string, pw::PreferenceValue>> rows(store_.Values().begin(), store_.Values().end());
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, v] : rows) {
            switch (v.type) {
                case pw::PreferenceType::Int: std::printf("%s\tint\t%d\n", key.c_str(), v.i); break;
                case pw::PreferenceType::Float: std::printf("%s\tfloat\t%g\n", key.c_str(), double(v.f)); break;
                case pw::PreferenceType::String: std::printf("%s\tstring\t%s\n", key.c_str(), v.s.c_str()); break;
            }
        }
    }

    static pw::LocalDevice* LocalDevice() { return dynamic_cast<pw::LocalDevice*>(&pw::Services::Device()); }

    ~AppSession() {
        runtime_->Quit();
        pw::Services::MainThread().SetClock(nullptr);  // the frame loop's clock goes with it
        pw::Services::MainThread().SetSimulated(false);
        runtime_.reset();  // teardown hooks may still write progress
        services_.Reset();  // workers stop and join before the store and settings go
        store_.Close();
        pw::PreferenceStore::SetCurrent(nullptr);
        pw::Settings::SetCurrent(nullptr);
    }

private:
    const CommandLine cl_;
    pw::Ref<AutoplayRunner> runner_;
    pw::Settings settings_;
    pw::PreferenceStore store_;
    pw::LocalServices services_;
    std::unique_ptr<pw::FrameLoop> runtime_ = std::make_unique<pw::FrameLoop>();
#ifdef PW_HAS_WEB
    pw::WebServices web_;
#endif
};

}  // namespace

int RunApp(int argc, char** argv) {
    CommandLine cl;
    if (!cl.Parse(argc, argv)) {
        std::fprintf(stderr, "pelliwick: %s\nTry 'pelliwick --help'.\n", cl.error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("pelliwick %s\n", PW_VERSION);
        return 0;
    }
    ApplyPaths(cl);
    pw::Log::SetFile(pw::Paths::StateDir() / "pelliwick.log", kLogFileCap);
    if (cl.seedGiven) pw::Random::Seed(cl.seed);
#ifdef PW_HAS_WEB
    // The page keeps running after main returns, so the session stays on the heap for good.
    AppSession& session = *new AppSession(cl);
#else
    AppSession session(cl);
#endif
    if (!session.Start()) return 1;
    if (cl.notifications) {
        pw::LocalNotifications::PrintSchedule(std::cout, pw::Services::Notifications().Scheduled());
        return 0;
    }
    if (cl.printSettings) {
        std::puts(pw::Settings::Current()->Dump().c_str());
        return 0;
    }
    if (cl.prefs) {
        if (cl.headless && (cl.frames >= 0 || cl.autoplay)) session.RunHeadless();  // the run first, then its store
        session.PrintPrefs();
        return 0;
    }
    if (cl.headless) return session.RunHeadless();
    return session.RunWindowed();
}

}  // namespace pelliwick
