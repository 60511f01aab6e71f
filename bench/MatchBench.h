#pragma once
// A running match for the benchmarks: the shipped game scene at a level, the bot on the player's
// racer and three computer racers, played headless until mid-race (every racer past the start
// island or 25 s of game time), on the local services and an in-memory save store.
#include <memory>

#include "content/Scenes.h"
#include "match/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/core/Runtime.h"
#include "engine/local/LocalServices.h"
#include "engine/loop/FrameLoop.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "racers/AutoPilot.h"
#include "racers/CharacterBase.h"

namespace matchbench {

constexpr double kFrame = 1.0 / 60.0;

class MatchSetup {
public:
    MatchSetup() {
        pw::Log::SetEcho(false);
        settings_.Set("ads.house.auto_close", true);
        pw::Settings::SetCurrent(&settings_);
        services_.Install();
        pw::PreferenceStore::SetCurrent(&store_);
        store_.SetInt("Rate", 1);  // no rating prompt over the match
        pw::Random::Seed(7);
    }
    ~MatchSetup() {
        pw::Services::MainThread().SetClock(nullptr);
        pw::Services::MainThread().SetSimulated(false);
        pw::PreferenceStore::SetCurrent(nullptr);
        pw::Settings::SetCurrent(nullptr);
    }

    // Loads level `level` (1-based) and plays it with the bot to mid-race; `step` runs one frame.
    template <class Step>
    bool Start(pw::FrameLoop& rt, int level, Step step) {
        rt.SetEndOfFrameHook([this] { store_.EndFrame(); });  // a frame's writes end with it, as in the app
        // The services answer on the game's clock, as in a headless run: played at full speed, a
        // latency on the wall clock (the ad service's start, say) would come mid-race instead of
        // at start-up. The device still looks at this machine's network, as the window does.
        pw::MainThreadQueue& queue = pw::Services::MainThread();
        queue.SetClock([] {
            const pw::Runtime* current = pw::Runtime::Current();
            return current ? current->realtimeSinceStartup() : 0.0;
        });
        queue.SetSimulated(true);
        content::SceneOptions options;
        options.startLevel = level - 1;
        content::RegisterScenes(rt, options);
        rt.LoadScene("Loading");
        for (int i = 0; i < 600 && !(GameManager::instance && GameManager::instance->isSetupDone); ++i) step();
        GameManager* match = GameManager::instance.Get();
        if (!match) return false;
        match->StartGame();
        rt.CreateObject("AutoPilot")->AddComponent<AutoPilot>();
        for (int i = 0; i < 60 * 25 && !MidRace(*match); ++i) step();
        return GameManager::instance && GameManager::instance->isGamePlaying;
    }

private:
    static bool MidRace(const GameManager& match) {
        for (const auto& c : match.listAllPlayer)
            if (c && c->curStage < 1) return false;
        return true;
    }

    pw::Settings settings_;
    pw::LocalServices services_;
    pw::PreferenceStore store_;
};

}  // namespace matchbench
