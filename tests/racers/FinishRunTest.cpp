// The player's finish run on the real end island: the run to the stop point, the kick, the ball
// down the track through the score zones, the fireworks and the reward.
#include <gtest/gtest.h>

#include <optional>

#include "content/GameLayers.h"
#include "content/IslandTemplates.h"
#include "core/DataManager.h"
#include "core/ObjectPool.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "match/GameManager.h"
#include "racers/BallDistance.h"
#include "racers/CharacterEvent.h"
#include "racers/PlayerController.h"
#include "racers/ScoreZone.h"
#include "racers/SnowBall.h"
#include "support/TestWorld.h"

namespace {

using pw::Vec3;

// The end island's origin; MakePlayer puts the racer 2.5 further on, at z 22.5.
constexpr float kEndIslandZ = 20;

// The player's racer with the shrink its bridges and the finish use.
class TestPlayer : public PlayerController {
public:
    // The result tells the caller whether some of the ball is left after this shrink, so tmpScale
    // is read after ShrinkBall, not before.
    bool DegSizeSnowBall(float size) override {
        ShrinkBall(size);
        return tmpScale > 0;
    }
};

// A model whose kick clip raises the kick event 0.3 s in.
std::shared_ptr<pw::AnimatorController> KickController() {
    auto c = std::make_shared<pw::AnimatorController>();
    c->AddParameter("stage", pw::AnimatorParameterType::Int);
    c->AddParameter("slide_stage", pw::AnimatorParameterType::Float);
    c->AddState("Idle", std::make_shared<pw::AnimationClip>("Idle", 1, true));
    auto kick = std::make_shared<pw::AnimationClip>("Kick", 0.8f, false);
    kick->AddEvent(0.3f, "Event_Kick");
    c->AddState("Kick", kick);
    // Reaching Kick needs stage to equal 6, the value the racer must write when it kicks. The clip
    // does not loop, so its event at 0.3 s comes once for each entry.
    c->AddAnyStateTransition("Kick").conditions.push_back({pw::AnimatorConditionMode::Equals, "stage", 6});
    return c;
}

// What one finish run did, in game seconds from its start.
struct FinishLog {
    // Empty means not seen yet, which a time of 0 could not tell apart from the first moment of
    // the run.
    std::optional<double> kick, stop, firework, end;
    int winner = -1;
    int coins = 0;
};

// Builds a two-island course around the registered end island, with a match, saved data and a
// camera. A test makes a player, starts the run and reads the times in FinishLog and the coins in
// DataManager.
class FinishFixture : public ::testing::Test {
public:
    FinishFixture() {
        pw::Runtime& rt = world.runtime();
        content::DefineTagsAndLayers(rt);
        content::RegisterIslandTemplates(rt);
        rt.templates().Register("Firework", [](pw::Runtime& r) { return r.CreateObject("Firework"); });
        rt.templates().Register("SnowBreak", [](pw::Runtime& r) { return r.CreateObject("SnowBreak"); });
        // Pooled copies are named by number, so starting from an empty pool lets the tests look up
        // the small fireworks as "Firework (1)" and "Firework (2)". The score is static and would
        // otherwise carry over from the test before.
        ObjectPool::Clear();
        ScoreZone::score = 0;

        gm = world.Create("GameManager")->AddComponent<GameManager>();
        gm->SetEnabled(false);  // no course of its own
        GameManager::instance = gm;
        MatchState::instance = gm;
        gm->fx_firework = rt.templates().Find("Firework");
        gm->fx_SnowBreak = rt.templates().Find("SnowBreak");
        gm->isGamePlaying = true;
        // The listener reads data when the match ends, so it may be subscribed before data is
        // assigned below. The coins are copied at that moment, so the tests also require the
        // reward to be paid by the time the end is announced.
        gm->onMatchEnd.Subscribe([this](int id, CharacterBase*) {
            run.end = Now();
            run.winner = id;
            run.coins = data->playerData.coinCollected;
        });
        data = world.Create("DataManager")->AddComponent<DataManager>();

        map = world.Create("MapManager")->AddComponent<MapManager>();
        // The plain island takes index 0 so that the end island is index 1, the curStage a finish
        // run moves to.
        map->listIsland.emplace_back(world.Create("Island")->AddComponent<IslandManager>());
        pw::GameObject* end = rt.templates().Instantiate(*rt.templates().Find(content::kEndIsland));
        end->transform()->SetPosition({0, 0, kEndIslandZ});
        endIsland = end->GetComponent<IslandManager>();
        map->listIsland.emplace_back(endIsland);

        pw::GameObject* cam = world.Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<pw::Camera>();
    }
    ~FinishFixture() override {
        // These statics outlive the fixture; left set, they would refer to a destroyed world.
        GameManager::instance.Reset();
        MatchState::instance.Reset();
        MapManager::instance.Reset();
        ScoreZone::score = 0;
    }

    // The player just past the finish line, its ball `ballTime` seconds of running old.
    TestPlayer* MakePlayer(float ballTime, float speedSnow, float speedSnowEnd, bool withKickClip = true) {
        pw::GameObject* root = world.Create("Player");
        root->transform()->SetPosition({0, 0, kEndIslandZ + 2.5f});
        auto* p = root->AddComponent<TestPlayer>();
        root->AddComponent<pw::Rigidbody>()->SetKinematic(true);
        gm->player = p;
        p->speedSnow = speedSnow;
        p->speedSnowEnd = speedSnowEnd;
        pw::GameObject* body = world.Create("Body", root->transform());
        body->SetTag("Player");
        body->AddComponent<pw::SphereCollider>(0.4f)->SetTrigger(true);
        p->transRotate = body->transform();
        // Without the model, anim and charEvent stay empty and no clip event can announce the
        // kick, so the run has to get past that point without one.
        if (withKickClip) {
            pw::GameObject* model = world.Create("Model", body->transform());
            p->anim = model->AddComponent<pw::Animator>();
            p->anim->SetController(KickController());
            p->charEvent = model->AddComponent<CharacterEvent>();
            p->charEvent->main = p;
        }
        pw::GameObject* snow = world.Create("objSnow", root->transform());
        snow->AddComponent<BallDistance>();
        pw::GameObject* spin = world.Create("objSnowRotate", snow->transform());
        pw::GameObject* ball = world.Create("snowModel", spin->transform());
        ball->SetTag("SnowBall");
        ball->AddComponent<SnowBall>()->roller = p;
        ball->AddComponent<pw::SphereCollider>(0.5f)->SetTrigger(true);
        p->objSnow = snow->transform();
        p->objSnowRotate = spin->transform();
        p->snowModel = ball->transform();
        world.Step();  // the racer's own start-up resets it, as at the start of every match
        // The stage, the size and the running time are set after that step because the start-up
        // would overwrite them.
        p->animStage = CharacterStage::Run1;
        p->SetDefaultSnowSize(0);
        p->timeRun = ballTime;
        return p;
    }

    double Now() const { return pw::Time::time() - start; }

    // Starts the finish run and steps until the match is told who won (or `limit` passes).
    void Finish(TestPlayer* p, double limit = 15) {
        start = pw::Time::time();
        p->EndGame(true);
        Vec3 last{};
        // The loop ends as soon as the match-end listener fills run.end; the limit keeps a run
        // that does not finish from hanging the test.
        for (double t = 0; t < limit && !run.end; t += pwtest::TestWorld::kFrame) {
            world.Step();
            pw::GameObject* carrier = world.runtime().Find("BallCarrier");
            if (carrier && !run.kick) run.kick = Now();
            // The ball has stopped when its carrier stands exactly where it stood one frame ago.
            // The first 0.2 s after the kick are ignored, so a carrier that has not begun to move
            // is not taken for a stopped one.
            if (carrier && run.kick && !run.stop && *run.kick < Now() - 0.2 && carrier->transform()->position() == last)
                run.stop = Now();
            // Stored after the comparison; stored before it, the carrier would match itself in
            // each frame.
            if (carrier) last = carrier->transform()->position();
            // Either kind counts: the island's own big firework or the first pooled small one.
            if (!run.firework &&
                (endIsland->FireworkEnd->gameObject()->activeSelf() || world.runtime().Find("Firework (1)")))
                run.firework = Now();
        }
    }

    pwtest::TestWorld world;
    GameManager* gm = nullptr;
    DataManager* data = nullptr;
    MapManager* map = nullptr;
    IslandManager* endIsland = nullptr;
    pw::Camera* camera = nullptr;
    double start = 0;
    FinishLog run;
};

TEST_F(FinishFixture, BallThatOutrunsItsShrinkReachesTheTopZoneAndPaysAThousandUnderTheBigFirework) {
    // A speedSnowEnd of 0.01 barely shrinks a ball with 2 s of growth, so it is still rolling when
    // the track runs out.
    TestPlayer* p = MakePlayer(2, 1, 0.01f);
    Finish(p);
    ASSERT_TRUE(run.end);
    EXPECT_EQ(run.winner, 0);
    EXPECT_EQ(ScoreZone::score, 10);
    // A point of the score pays 100 coins, so 10 gives 1000, as 5 gives 500 and 7 gives 700 in the
    // tests below.
    EXPECT_EQ(run.coins, 1000);
    EXPECT_TRUE(endIsland->FireworkEnd->gameObject()->activeSelf());
    EXPECT_FALSE(world.runtime().Find("Firework (1)")) << "no small fireworks";
    EXPECT_FALSE(p->objSnow->gameObject()->activeSelf()) << "it broke at the end of the track";
    ASSERT_TRUE(run.firework);
    EXPECT_NEAR(*run.end - *run.firework, 2.5, 0.05);
}

TEST_F(FinishFixture, ShrinkingBallStopsInAMiddleZoneAndPaysThatScoreWithTwoFireworks) {
    TestPlayer* p = MakePlayer(0.5f, 1, 2.15f);
    Finish(p);
    ASSERT_TRUE(run.end && run.stop && run.firework);
    // A ball of 4.5 shrinking to 1.5 rolls about 14 units of the long leg: into the fifth zone.
    EXPECT_EQ(ScoreZone::score, 5);
    EXPECT_EQ(run.coins, 500);
    EXPECT_FALSE(endIsland->FireworkEnd->gameObject()->activeSelf());
    pw::GameObject* left = world.runtime().Find("Firework (1)");
    pw::GameObject* right = world.runtime().Find("Firework (2)");
    ASSERT_TRUE(left && right);
    EXPECT_FLOAT_EQ(left->transform()->position().x, -1);
    EXPECT_FLOAT_EQ(right->transform()->position().x, 1);
    EXPECT_EQ(left->transform()->localScale(), (Vec3{6, 6, 6}));
    EXPECT_NEAR(*run.end - *run.firework, 1.0, 0.05);
    EXPECT_LE(p->objSnow->localScale().x, CharacterBase::kBallStopScale);
    // Shrinking goes frame by frame, so the ball may stop slightly under the limit; this lower
    // bound shows that it stopped there rather than melting away.
    EXPECT_GT(p->objSnow->localScale().x, 1.4f);
}

// The run takes 3 s, the wind-up 0.5 s, the clip's event comes 0.3 s into the kick, and the
// camera goes with the ball.
TEST_F(FinishFixture, RunStopsTheMatchAtOnceAndKicksOnTheClipsEvent) {
    TestPlayer* p = MakePlayer(0.5f, 1, 2.15f);
    start = pw::Time::time();
    p->EndGame(true);
    EXPECT_EQ(p->curStage, 1);
    EXPECT_EQ(p->currentIsland.Get(), endIsland);
    world.Step();
    EXPECT_FALSE(gm->isGamePlaying);
    EXPECT_FALSE(p->isCanHit);
    // 3.1 s is just past the 3 s run. The next steps reach 3.6 s, past the wind-up, when the kick
    // plays but the ball is not yet loose, and then 3.95 s, past the event due near 3.8 s.
    world.StepSeconds(3.1);
    EXPECT_EQ(p->transform()->position(), endIsland->listPos[0]->position());
    EXPECT_EQ(p->animStage, CharacterStage::Idle);
    world.StepSeconds(0.5);
    EXPECT_EQ(p->animStage, CharacterStage::Kick);
    EXPECT_EQ(p->anim->GetInteger("stage"), 6);
    EXPECT_FALSE(world.runtime().Find("BallCarrier"));
    world.StepSeconds(0.35);
    pw::GameObject* carrier = world.runtime().Find("BallCarrier");
    ASSERT_TRUE(carrier);
    EXPECT_EQ(camera->transform()->parent(), carrier->transform());
    EXPECT_EQ(p->objSnow->parent(), carrier->transform());
}

TEST_F(FinishFixture, WithoutAZoneTheRewardUsesThePreviousFinishsScore) {
    ScoreZone::score = 7;                           // left by the last finish
    TestPlayer* p = MakePlayer(0, 0.1f, 1, false);  // a ball of 1.3 stops before the first zone; no kick clip
    p->EndGame(true);
    p->EndGame(false);  // the finish button as well: one run, one reward
    // Finish calls EndGame a third time; the 700 coins below are still those of one reward.
    Finish(p);
    ASSERT_TRUE(run.end);
    EXPECT_EQ(ScoreZone::score, 7);
    EXPECT_EQ(run.coins, 700);
    EXPECT_EQ(data->playerData.coinCollected, 700);
}

TEST_F(FinishFixture, ARideStillCarryingThePlayerDelaysTheRunAndAComputerWinMeanwhileStands) {
    std::vector<int> winners;
    gm->onMatchEnd.Subscribe([&](int id, CharacterBase*) {
        winners.push_back(id);
        gm->isGamePlaying = false;  // as the end panel does
    });
    TestPlayer* p = MakePlayer(0.5f, 1, 2.15f);
    const Vec3 at = p->transform()->position();
    // isBlockControl plays the part of the ride: while it is set, the finish run waits.
    p->isBlockControl = true;
    p->EndGame(true);
    world.StepSeconds(1);
    EXPECT_TRUE(gm->isGamePlaying) << "the run waits for the ride";
    EXPECT_EQ(p->transform()->position(), at);
    gm->SetEndGame(2, nullptr);  // a computer racer reaches its finish
    p->isBlockControl = false;
    // Ten seconds leave room for the waiting run to start, yet the player stays put and earns
    // nothing once the match has been stopped.
    world.StepSeconds(10);
    EXPECT_EQ(winners, (std::vector<int>{2}));
    EXPECT_EQ(data->playerData.coinCollected, 0);
    EXPECT_EQ(p->transform()->position(), at);
}

}  // namespace
