/*
 * Runs a bubble display inside a small simulated world and checks when a request puts a bubble up.
 * The fixture builds a catalogue and a display with a left and a right root; tests then call
 * ShowEmoji, step game time and read the flags, the roots or the object pool. Two clocks matter: a
 * bubble lasts 1.75 s, and an ordinary request is refused until the 4 s quiet time has passed.
 * GameManager::instance and MatchState::instance are shared static state, so a test that sets them
 * clears them before it ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "match/GameManager.h"
#include "racers/Emoji.h"
#include "racers/EmojiControl.h"
#include "racers/PlayerController.h"
#include "support/TestWorld.h"

namespace {

class EmojiTest : public ::testing::Test {
public:
    EmojiTest() {
        // The template has to be registered before Find can return it. Both mood lists then share
        // this one template, so a bubble's name does not tell which mood asked for it.
        world.runtime().templates().Register("Bubble", [](pw::Runtime& rt) { return rt.CreateObject("Bubble"); });
        bubble = world.runtime().templates().Find("Bubble");
        catalogue = world.Create("Emoji")->AddComponent<Emoji>();
        catalogue->emojiFun = {bubble};
        catalogue->emojiSad = {bubble};
        catalogue->isUseEmoji = true;
        pw::GameObject* display = world.Create("EmojiDisplay");
        control = display->AddComponent<EmojiControl>();
        for (auto [root, slot] : {std::pair{&control->transRootLeft, &control->transLeft},
                                  std::pair{&control->transRootRight, &control->transRight}}) {
            pw::GameObject* s = world.Create("Slot", display->transform());
            *slot = s->transform();
            *root = world.Create("Root", s->transform())->transform();
        }
    }
    bool Showing() const { return control->isShowingLeft || control->isShowingRight; }

    pwtest::TestWorld world;
    const pw::Template* bubble = nullptr;
    Emoji* catalogue = nullptr;
    EmojiControl* control = nullptr;
};

TEST_F(EmojiTest, BubblesShowOnlyWhileTheMatchRunsNotOverTheHomePanelBeforeIt) {
    pw::GameObject* go = world.Create("GameManager");
    go->SetActive(false);  // only its flags are read here
    GameManager* match = go->AddComponent<GameManager>();
    // The object is inactive, so the test fills both static pointers itself; they are cleared at
    // the end because they outlive the world that owns the match.
    GameManager::instance = match;
    MatchState::instance = match;
    world.Step();
    control->ShowEmoji(true, true);
    EXPECT_FALSE(control->transRootLeft->gameObject()->activeInHierarchy());
    EXPECT_FALSE(control->transRootRight->gameObject()->activeInHierarchy());
    match->isGamePlaying = true;
    world.Step();
    EXPECT_TRUE(control->transRootLeft->gameObject()->activeInHierarchy() ||
                control->transRootRight->gameObject()->activeInHierarchy());
    GameManager::instance = nullptr;
    MatchState::instance = nullptr;
}

// After the match stops, the player's finish run over the end island still shows bubbles.
TEST_F(EmojiTest, BubblesStayDuringThePlayersFinishRunAfterTheMatchStops) {
    pw::GameObject* go = world.Create("GameManager");
    go->SetActive(false);  // only its flags are read here
    GameManager* match = go->AddComponent<GameManager>();
    MatchState::instance = match;
    pw::GameObject* body = world.Create("Player");
    body->SetActive(false);  // only its end flag is read
    PlayerController* player = body->AddComponent<PlayerController>();
    match->player = player;
    // isGamePlaying has not been set and isRaceOver is still false, so the roots are hidden; the
    // flag set next is the sole change before they appear.
    world.Step();
    EXPECT_FALSE(control->transRootLeft->gameObject()->activeInHierarchy());
    player->isRaceOver = true;
    world.Step();
    EXPECT_TRUE(control->transRootLeft->gameObject()->activeInHierarchy());
    EXPECT_TRUE(control->transRootRight->gameObject()->activeInHierarchy());
    MatchState::instance = nullptr;
}

TEST_F(EmojiTest, BubbleShowsForOneAndThreeQuarterSecondsThenTheDisplayIsQuietForFour) {
    control->ShowEmoji(true, false);
    EXPECT_TRUE(Showing());
    world.StepSeconds(1.7);
    EXPECT_TRUE(Showing());
    // The two checks stand at 1.7 s and 1.8 s, on either side of the 1.75 s a bubble lasts.
    world.StepSeconds(0.1);
    EXPECT_FALSE(Showing());
    world.StepSeconds(1.1);  // 3 s after the first request
    control->ShowEmoji(true, false);
    EXPECT_FALSE(Showing()) << "still in the quiet time";
    world.StepSeconds(1.1);  // 4 s and a little after the first
    control->ShowEmoji(false, false);
    EXPECT_TRUE(Showing());
}

TEST_F(EmojiTest, LockedRequestGoesThroughTheQuietTimeWithoutExtendingIt) {
    control->ShowEmoji(true, false);
    world.StepSeconds(2.0);
    // At 2 s the first bubble is gone but its quiet time has 2 s to run. Had this request
    // restarted the wait, canShow would stay false until 6 s and the check at 4.1 s would fail.
    control->ShowEmoji(true, true);
    EXPECT_TRUE(Showing());
    world.StepSeconds(2.1);  // 4.1 s after the first: the first quiet time is over
    EXPECT_TRUE(control->canShow);
}

TEST_F(EmojiTest, RequestWhileABubbleIsUpIsDroppedLockedOrNot) {
    control->ShowEmoji(true, true);
    const int children = control->transRootLeft->childCount() + control->transRootRight->childCount();
    control->ShowEmoji(false, true);
    EXPECT_EQ(control->transRootLeft->childCount() + control->transRootRight->childCount(), children);
}

TEST_F(EmojiTest, ABubbleGoesBackToItsPoolAndLaterRequestsReuseIt) {
    ObjectPool::Clear();  // copies are numbered from 1 again
    world.Step();         // the display makes its bubbles ahead (one for the happy, one for the sad list)
    std::set<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        control->ShowEmoji(i % 2 == 0, false);
        for (pw::Transform* root : {control->transRootLeft.Get(), control->transRootRight.Get()})
            for (int c = 0; c < root->childCount(); ++c) shown.insert(root->GetChild(c)->gameObject()->name);
        // 4.1 s outlasts both the bubble and the quiet time, so each of the four requests is
        // accepted and can reuse the bubbles shown before it.
        world.StepSeconds(4.1);
    }
    ASSERT_FALSE(shown.empty());
    for (const std::string& name : shown)
        EXPECT_TRUE(name == "Bubble (1)" || name == "Bubble (2)") << name << ": a bubble built during play";
    EXPECT_GE(ObjectPool::InactiveCount("Bubble"), 1u) << "shown bubbles go back to their pool";
}

TEST_F(EmojiTest, SwitchedOffShowsNothingAndStartsNoQuietTime) {
    catalogue->isUseEmoji = false;
    control->ShowEmoji(true, false);
    EXPECT_FALSE(Showing());
    // A refused request that had still started the wait would leave canShow false here.
    EXPECT_TRUE(control->canShow);
}

}  // namespace
