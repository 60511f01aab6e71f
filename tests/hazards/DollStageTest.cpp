// The doll's catch cone, the soldiers' throws and their snowballs, and the barriers' message,
// on the game's own doll-stage pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audio/SoundBank.h"
#include "content/DollStageTemplates.h"
#include "course/IslandManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "hazards/Doll.h"
#include "hazards/DollBarrier.h"
#include "hazards/DollGuard.h"
#include "hazards/HazardKit.h"
#include "hazards/SnowShot.h"

namespace {

using pw::Vec3;

// A point `distance` from the origin, `degrees` off the -z axis (the gaze of a doll whose head
// faces +z).
Vec3 OffGaze(float distance, float degrees) {
    // Sine gives x and minus cosine gives z, so 0 degrees lies straight down the gaze and 90 on
    // +x. OffGaze(6, 150) is about (3, 0, 5.2), behind the doll.
    float r = degrees * std::numbers::pi_v<float> / 180;
    return {distance * std::sin(r), 0, -distance * std::cos(r)};
}

// Member order matters: world is built before the kit that refers to it and destroyed after it, so
// the kit's destructor can still clear the pool.
class DollStageTest : public ::testing::Test {
public:
    DollStageTest() {
        island = world.Create("Island")->AddComponent<IslandManager>();
        // The index matches the player's curStage below. Racers must be made with stage 1 to count
        // as standing here, as the kit's default is 0.
        island->index = 1;
        kit.player->curStage = 1;
    }
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        world.runtime().FindObjectsOfType(out);
        // Balls that went back to the pool still exist but are inactive, so they are dropped here.
        std::erase_if(out, [](T* t) { return !t->gameObject()->activeInHierarchy(); });
        return out;
    }
    DollGuard* Soldier() {
        content::PlaceSoldier(world.runtime(), island->transform(), island, {-8, 0, 0}, 90, 0);
        // Takes the last soldier listed as the one just placed, so it has to be read straight
        // after the placement.
        return All<DollGuard>().back();
    }

    pwtest::TestWorld world;
    pwtest::HazardKit kit{world};
    IslandManager* island = nullptr;
};

TEST_F(DollStageTest, ConeReachesTenAndAHalfUnitsAndThirtyDegrees) {
    struct Case {
        float distance, degrees;
        bool caught;
    };
    // Both limits are inclusive: 10.5 units at exactly 30 degrees is caught on either side. 10.6
    // fails by distance alone and 31 degrees by angle alone, while 3 units at 180 degrees shows
    // that being near does not help the doll see behind itself.
    for (Case c : {Case{10.5f, 30, true}, Case{10.5f, -30, true}, Case{10.6f, 0, false}, Case{10.5f, 31, false},
                   Case{3, 0, true}, Case{3, 180, false}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " units, " << c.degrees << " degrees");
        EXPECT_EQ(Doll::InCone({0, 0, 0}, {0, 0, 1}, OffGaze(c.distance, c.degrees)), c.caught);
    }
}

TEST_F(DollStageTest, CatchKnocksDownRacersInTheConeButNeverOneOnABridge) {
    content::PlaceDoll(world.runtime(), island->transform(), island, {0, 0, 0}, 0, false);
    Doll* doll = All<Doll>().back();
    auto* inside = kit.Racer(OffGaze(8, 10), 1);
    // Nearer and more central than the racer that is caught, so only the bridge flag can spare it.
    auto* onBridge = kit.Racer(OffGaze(6, 0), 1);
    onBridge->isInBridge = true;
    auto* behind = kit.Racer(OffGaze(6, 150), 1);
    // Called before any frame is stepped, so the head still has the heading it was placed with.
    EXPECT_EQ(doll->CheckCatch(), 1);
    EXPECT_EQ(inside->hits, 1);
    EXPECT_EQ(onBridge->hits, 0);
    EXPECT_EQ(behind->hits, 0);
}

// The doll's cycle follows its sounds: the beam opens over the scan sound, the doll watches while
// its song plays, catches at the song's end and closes the beam a fifth of a second later.
TEST_F(DollStageTest, TheDollWatchesForAsLongAsItsSongThenCatchesAndCloses) {
    // Two clearly different lengths, so a doll that timed one phase by the other sound would fail.
    constexpr double kOpen = 0.4, kSong = 1.5;
    auto clip = [](const char* name, double seconds) {
        return std::make_shared<pw::AudioClip>(
            name, 1, std::vector<float>(size_t(seconds * pw::AudioClip::kSampleRate), 0.1f));
    };
    kit.sound->openScan = {clip("open_scan", kOpen), 1};
    kit.sound->squidDoll = {clip("squid_doll", kSong), 1};
    // A ring of racers, so the doll catches somebody whichever way its head ends up.
    std::vector<pwtest::CountingRacer*> ring;
    // The racers stand 30 degrees apart, so one is at most 15 degrees off any gaze, well inside
    // the 30 degree limit, and 5 units is within reach.
    for (int k = 0; k < 12; ++k) ring.push_back(kit.Racer(OffGaze(5, 30.0f * float(k)), 1));
    content::PlaceDoll(world.runtime(), island->transform(), island, {0, 0, 0}, 0, false);
    Doll* doll = All<Doll>().back();
    // Each stamp holds the end of the first frame in which its event was seen; -1 means not seen
    // yet.
    double now = 0, opening = -1, open = -1, caught = -1, closing = -1;
    auto hits = [&] {
        int n = 0;
        for (auto* r : ring) n += r->hits;
        return n;
    };
    while (now < 8 && closing < 0) {
        world.Step();
        now += pwtest::TestWorld::kFrame;
        const float beam = doll->objLaser->localScale().x;
        if (opening < 0 && beam > 0) opening = now;
        if (open < 0 && beam >= Doll::kBeamOpen - 1e-4f) open = now;
        if (caught < 0 && hits() > 0) caught = now;
        // Needs open to be set, because the beam is also narrower than kBeamOpen while it is still
        // growing.
        if (open >= 0 && closing < 0 && beam < Doll::kBeamOpen - 1e-4f) closing = now;
    }
    // Events are only noticed at frame ends, so the gap between two stamps can be off by about one
    // frame.
    const double frame = 1.5 * pwtest::TestWorld::kFrame;
    ASSERT_GE(closing, 0) << "the beam opened and closed within 8 s";
    EXPECT_NEAR(open - opening, kOpen, frame) << "the beam opens over the scan sound";
    EXPECT_NEAR(caught - open, kSong, frame) << "the doll watches as long as its song";
    EXPECT_NEAR(closing - caught, Doll::kCheckPause, frame) << "and closes the beam a fifth of a second on";
}

// With the game's own sounds the beam opens over the scan's length and the head turns for the
// song's length (then the catch and its 0.2 s pause) before the beam closes.
TEST_F(DollStageTest, TheBeamAndTheTurnTakeTheLengthsOfTheDollsSounds) {
    // Emptied first, so the lengths measured below can only come from what Fill loads.
    kit.sound->openScan = {};
    kit.sound->squidDoll = {};
    SoundBank::Fill(*kit.sound);
    content::PlaceDoll(world.runtime(), island->transform(), island, {0, 0, 0}, 0, true);
    Doll* doll = All<Doll>().back();
    double opening = -1, open = -1, closing = -1;
    float before = 0;
    for (double t = 0; t < 20 && closing < 0; t += pwtest::TestWorld::kFrame) {
        world.Step();
        const float x = doll->objLaser->localScale().x;
        if (opening < 0 && x > 0) opening = t;
        if (open < 0 && x >= Doll::kBeamOpen - 1e-4f) open = t;
        // Closing is recognised by the beam shrinking against the previous frame, not by a fixed
        // width; the small margin ignores rounding.
        if (open >= 0 && x < before - 1e-5f) closing = t;
        before = x;
    }
    ASSERT_GE(closing, 0) << "the doll ran a whole round";
    EXPECT_NEAR(open - opening, kit.sound->openScan.Clip->length(), 0.05);
    // The catch itself is not observed here, so this span covers the song and the pause together.
    EXPECT_NEAR(closing - open, kit.sound->squidDoll.Clip->length() + Doll::kCheckPause, 0.05);
}

TEST_F(DollStageTest, SoldierAimsOnlyAtRacersOnItsIslandAndOffTheBridges) {
    DollGuard* soldier = Soldier();
    world.Step();
    kit.Racer({0, 0, 0}, 0);
    // Same spot and right island, so only the bridge flag rules this racer out, as only the island
    // rules out the one before.
    kit.Racer({0, 0, 0}, 1)->isInBridge = true;
    EXPECT_EQ(soldier->FindTarget(), nullptr);
    auto* mark = kit.Racer({0, 0, 0}, 1);
    // Asked twenty times, so a choice that varies from call to call would show if it ever took one
    // of the other two.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(soldier->FindTarget(), mark->transform());
}

TEST_F(DollStageTest, SoldierWithNobodyToAimAtThrowsNothingAndLooksAgainWithinNineSeconds) {
    Soldier();
    // Longer than the nine seconds between looks, so at least one more look has found nobody
    // before the racer appears.
    world.StepSeconds(15);
    EXPECT_TRUE(All<SnowShot>().empty());
    kit.Racer({0, 0, 0}, 1);
    bool thrown = false;
    // Up to nine seconds may pass before the next look; the other four leave room for the throw.
    for (double t = 0; t < 9 + 3 + 1 && !thrown; t += 0.1) {
        world.StepSeconds(0.1);
        // A ball still in the hand is a SnowShot too, so only isShooting proves a throw. The
        // result is kept across samples because a thrown ball disappears again after a while.
        for (SnowShot* b : All<SnowShot>()) thrown = thrown || b->isShooting;
    }
    EXPECT_TRUE(thrown);
}

TEST_F(DollStageTest, SnowballFliesStraightAtFiveUnitsPerSecondToHalfAUnitAboveTheTarget) {
    pw::GameObject* go =
        ObjectPool::Spawn(*world.runtime().templates().Find(content::kSnowBullet), {0, 1, 0}, pw::QuatIdentity());
    auto* bullet = go->GetComponent<SnowShot>();
    // The half unit added to the target's height brings the aim level with the start at y = 1, so
    // any change in y would be an error.
    bullet->Shoot({0, 0.5f, 4});  // aims at (0, 1, 4)
    world.StepSeconds(0.5);
    Vec3 at = go->transform()->position();
    EXPECT_NEAR(at.y, 1, 1e-4);
    EXPECT_NEAR(at.x, 0, 1e-4);
    float flown = at.z;
    EXPECT_NEAR(flown, 2.5f, 0.1f);
    world.StepSeconds(0.5);
    // Five units after one second is already past the target at z = 4: the ball does not stop at
    // the point it was aimed at.
    EXPECT_NEAR(go->transform()->position().z, flown * 2, 0.1f) << "a straight flight at an even speed";
    // This brings the flight to 3.1 s, just past the three second life.
    world.StepSeconds(2.1);
    EXPECT_FALSE(go->activeSelf()) << "back in the pool 3 s after the throw";
}

TEST_F(DollStageTest, BallOfSixOrMoreBlocksASnowballAndSmallerOnesDoNot) {
    struct Case {
        float ball;
        int hits;
    };
    for (Case c : {Case{6, 0}, Case{5.99f, 1}}) {
        SCOPED_TRACE(c.ball);
        auto* racer = kit.Racer({0, 0, 0}, 1, c.ball);
        pw::GameObject* go =
            ObjectPool::Spawn(*world.runtime().templates().Find(content::kSnowBullet), {0, 1, 0}, pw::QuatIdentity());
        // The snowball's collider sits on its first child, not on the root that the pool hands
        // out.
        pw::Collider* collider = go->transform()->GetChild(0)->gameObject()->GetComponent<pw::Collider>();
        // The contact is delivered by hand with no physics step, so the racer left at the same
        // spot by the first case takes no part.
        kit.BallOf(racer)->OnTriggerEnter(*collider);
        EXPECT_EQ(racer->hits, c.hits);
        EXPECT_FALSE(go->activeSelf()) << "the snowball breaks either way";
    }
}

TEST_F(DollStageTest, ABrokenSnowballLeavesItsPuffForASecondThenThePuffGoesBack) {
    pw::GameObject* go =
        ObjectPool::Spawn(*world.runtime().templates().Find(content::kSnowBullet), {0, 1, 0}, pw::QuatIdentity());
    go->GetComponent<SnowShot>()->OnBreak();
    pw::GameObject* puff = world.runtime().Find(std::string(content::kSnowBreak) + " (1)");
    ASSERT_TRUE(puff);
    // 0.9 s and then 0.2 s more put the two checks on either side of the one second life.
    world.StepSeconds(0.9);
    EXPECT_TRUE(puff->activeSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_EQ(ObjectPool::InactiveCount(content::kSnowBreak), 1u) << "back for the next break, not left behind";
}

// A ball that broke in a soldier's hand goes back to the pool and may be in another soldier's
// hand by the first one's throw: that throw must leave it alone.
TEST_F(DollStageTest, ASoldierNeverThrowsABallThatLeftItsHand) {
    DollGuard* first = Soldier();
    content::PlaceSoldier(world.runtime(), island->transform(), island, {8, 0, 0}, -90, 1);
    DollGuard* second = All<DollGuard>().back();
    ASSERT_NE(first, second);
    // Stepped while there is no racer, so neither soldier can find a target of its own before the
    // test sets one.
    world.Step();
    auto* mark = kit.Racer({0, 0, 0}, 1);
    first->target = mark->transform();
    second->target = mark->transform();
    first->SpawnSnow();
    pw::Transform* ball = first->snowObject.Get();
    ASSERT_TRUE(ball);
    ball->gameObject()->GetComponent<SnowShot>()->OnBreak();  // broke in the hand
    second->SpawnSnow();
    // The test depends on this reuse: with two different balls, the first soldier's throw could
    // not disturb the second's.
    ASSERT_EQ(second->snowObject.Get(), ball) << "the pool hands the same ball out again";
    first->ThrowSnow();
    // The first soldier still remembers this ball, so its throw must notice that the ball now
    // hangs from another hand.
    EXPECT_EQ(ball->parent(), second->transHand.Get());
    EXPECT_FALSE(ball->gameObject()->GetComponent<SnowShot>()->isShooting);
    // The rightful holder can still throw it, so the check does not simply block every reused
    // ball.
    second->ThrowSnow();
    EXPECT_TRUE(ball->gameObject()->GetComponent<SnowShot>()->isShooting);
}

TEST_F(DollStageTest, BarrierShowsItsMessageOncePerFourSeconds) {
    // Placing a soldier also brings the barrier that is looked up next.
    Soldier();
    DollBarrier* barrier = All<DollBarrier>().back();
    pw::GameObject* body = world.Create("Body");
    body->SetTag("Player");
    auto* bump = body->AddComponent<pw::BoxCollider>(Vec3{1, 1, 1});
    // Time runs from this bump: the message is up at 1 s, a bump at 3.9 s is ignored, the next at
    // 4.4 s is accepted, and the message is full size again at 5 s.
    barrier->OnTriggerEnter(*bump);
    world.StepSeconds(1);
    EXPECT_NEAR(barrier->transText->localScale().x, 1, 1e-4);
    barrier->OnTriggerEnter(*bump);  // ignored: the message is still up
    EXPECT_NEAR(barrier->transText->localScale().x, 1, 1e-4);
    world.StepSeconds(2.9);  // 3.9 s: hidden again but still resting
    barrier->OnTriggerEnter(*bump);
    world.StepSeconds(0.5);
    EXPECT_NEAR(barrier->transText->localScale().x, 0, 1e-4) << "a bump during the 4 s is ignored";
    barrier->OnTriggerEnter(*bump);
    world.StepSeconds(0.6);
    EXPECT_NEAR(barrier->transText->localScale().x, 1, 1e-4) << "shown again after 4 s";
}

}  // namespace
