#pragma once
// A test world that runs the whole app from the loading screen with the built-in bot playing the
// player's racer: the runner plays `matches` matches from level `level` (from 1) and keeps each
// match's line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AutoplayRunner.h"
#include "content/Scenes.h"
#include "core/PrefKeys.h"
#include "engine/core/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "support/FakeServices.h"
#include "support/HoldRacers.h"
#include "support/TestWorld.h"

namespace pwtest {

class BotMatch : public ::testing::Test {
public:
    // `prepare` may put a saved game in the store before the app reads it.
    BotMatch(int level, int matches, const std::function<void(pw::PreferenceStore&)>& prepare = {}) {
        pw::PreferenceStore::SetCurrent(&store);
        store.SetInt(PrefKeys::Level, level - 1);
        if (prepare) prepare(store);
        content::RegisterScenes(world.runtime());
        world.runtime().LoadScene("Loading");
        world.Step();
        runner = world.Create("Runner")->AddComponent<pelliwick::AutoplayRunner>();
        runner->matches = matches;
        runner->quitWhenDone = false;
        runner->print = [this](const std::string& line) { lines.push_back(line); };
    }
    ~BotMatch() override { pw::PreferenceStore::SetCurrent(nullptr); }

    // Steps until `done` holds or `seconds` of game time pass; true when it held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += TestWorld::kFrame) {
            world.Step();
            if (done()) return true;
        }
        return false;
    }

    // The computer racers stay at the start: a test of the bot's own play is not a race.
    void HoldComputerRacers() { pwtest::HoldComputerRacers(world.runtime()); }

    FakeServices services;
    pw::PreferenceStore store;
    TestWorld world;
    pelliwick::AutoplayRunner* runner = nullptr;
    std::vector<std::string> lines;
};

}  // namespace pwtest
