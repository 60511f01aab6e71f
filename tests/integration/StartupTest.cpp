// The app start, headless and end to end: the real loading scene with every app-wide manager,
// the house ad network, the local analytics writing to a temporary data directory, and remote
// settings served over loopback HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "ads/AdsManager.h"
#include "ads/AdsStartup.h"
#include "ads/AppOpenAds.h"
#include "ads/ConnectionWatch.h"
#include "ads/NetworkAds.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteValues.h"
#include "content/LoadingManagers.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "screens/CanvasManager.h"
#include "screens/PanelAdsBlock.h"
#include "support/FakeServices.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace {

// Serves the remote-settings document on 127.0.0.1 at a free port.
class RemoteSettingsServer {
public:
    explicit RemoteSettingsServer(std::string body) {
        server_.Get("/remote_config.json", [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket already listens once bound; early requests wait in its backlog.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~RemoteSettingsServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote_config.json"; }
    bool bound() const { return port_ > 0; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Everything an app session sets up around the runtime, pointed at a temporary directory.
struct AppStartFixture : ::testing::Test {
    AppStartFixture() {
        pw::Paths::SetDataDir(dir.path() / "data");
        pw::Paths::SetConfigDir(dir.path() / "config");
        std::filesystem::create_directories(dir.path() / "data");
        settings.Load(pw::Paths::AssetDir() / "settings.json", dir.path() / "config" / "settings.json");
        settings.Set("remote_config.url", server.url());
        pw::Settings::SetCurrent(&settings);
        store.Open(dir.path() / "data" / "prefs.db");
        pw::PreferenceStore::SetCurrent(&store);
        RemoteValues::ResetKey();
        pw::Services::Reset();
        // The host's own network state would make the run depend on the machine; the rest of
        // the services are the desktop's local ones.
        pw::Services::SetDevice(&device);
    }
    ~AppStartFixture() override {
        pw::Services::Reset();
        store.Close();
        pw::PreferenceStore::SetCurrent(nullptr);
        pw::Settings::SetCurrent(nullptr);
        RemoteValues::ResetKey();
        pw::Paths::SetDataDir({});
        pw::Paths::SetConfigDir({});
    }

    // Frames as the app runs them, handing the services' completions to the frame loop. The
    // short pause per frame gives the loopback fetch real time to answer within the game's
    // two-second wait, as it would on a device.
    bool RunUntil(pwtest::TestWorld& world, const std::function<bool()>& done, double maxSeconds) {
        const int frames = int(maxSeconds / pwtest::TestWorld::kFrame);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            pw::Services::MainThread().Drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    pwtest::ScratchDir dir;
    RemoteSettingsServer server{R"({"inter_time": 40})"};
    pw::Settings settings;
    pw::PreferenceStore store;
    pwtest::FakeDevice device;
};

TEST_F(AppStartFixture, LoadingSceneBringsUpTheAdLayerWithTheRemoteCappingAndLogsOpenApp) {
    ASSERT_TRUE(server.bound());
    {
        pwtest::TestWorld world;
        pw::FrameLoop& rt = world.runtime();
        rt.SetEndOfFrameHook([this] { store.EndFrame(); });
        rt.RegisterScene("Loading", content::BuildAppManagers);
        rt.RegisterScene("Main", [](pw::Runtime& r) { r.CreateObject("Level"); });
        rt.LoadScene("Loading");

        ASSERT_TRUE(RunUntil(
            world, [] { return AdsStartup::instance && AdsStartup::instance->isAdsSetupDone; }, 10));
        ASSERT_TRUE(AnalyticsManager::instance);
        EXPECT_TRUE(AnalyticsManager::instance->isRemoteDone);
        EXPECT_FLOAT_EQ(AdsStartup::instance->timeAdsCapping(), 40);
        EXPECT_EQ(device.targetFrameRate(), 60);
        EXPECT_EQ(device.vSyncCount(), 0);

        // The house network came up and loaded the app-open ad and the fallback interstitial.
        EXPECT_TRUE(RunUntil(
            world, [] { return AppOpenAds::instance && AppOpenAds::instance->IsAdAvailable(); }, 10));
        ASSERT_TRUE(NetworkAds::instance);
        EXPECT_TRUE(RunUntil(
            world, [] { return NetworkAds::instance->interstitialAd != nullptr; }, 10));

        // The app-wide managers and the canvas outlive the switch to the game scene.
        rt.LoadScene("Main");
        RunUntil(world, [] { return false; }, 0.5);
        EXPECT_EQ(rt.ActiveSceneName(), "Main");
        ASSERT_TRUE(AdsManager::instance);
        store.SetInt("Level", 6);
        EXPECT_EQ(AdsManager::CurrentLevelIndex(), 6) << "with no match yet, the ads report the level the next one plays";
        ASSERT_TRUE(CanvasManager::instance);
        EXPECT_TRUE(CanvasManager::instance->objAdsSplash);
        EXPECT_TRUE(AdsManager::instance->mrecBanner);
        EXPECT_TRUE(rt.FindObjectOfType<ConnectionWatch>());
        EXPECT_EQ(store.GetInt("FirstGame"), 1);
    }
    const std::string events = ReadAll(dir.path() / "data" / "analytics.jsonl");
    EXPECT_EQ(Occurrences(events, "\"open_app\""), 1) << events;
}

}  // namespace
