/*
 * Checks how racers and their snowballs collide, shrink, grow and drive the animator. RacerTest
 * installs an inactive match as the shared instance, and Make assembles each racer from bare
 * objects with a tagged body and a tagged ball. Most contact checks call the ball's trigger
 * handler directly, in a chosen order, while one leaves it to the physics step; who fell is then
 * read from animStage. Tests in which being level with or behind the player matters set gm->player
 * before any ball touches or grows.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "match/GameManager.h"
#include "racers/BallDistance.h"
#include "racers/CharacterBase.h"
#include "racers/PlayerController.h"
#include "racers/SnowBall.h"
#include "support/TestWorld.h"

namespace {

// A racer whose knock-down is the shared one without the variants' timings.
template <class Base>
class TestRacerOf : public Base {
public:
    using Base::CanBeHit;
    using Base::LieDown;
    using Base::ShrinkBall;
    int hits = 0;
    void GetHit(pw::Transform*, bool) override {
        // A refused hit changes nothing: it is not counted and the racer stays up.
        if (!CanBeHit()) return;
        ++hits;
        LieDown();
    }
    bool DegSizeSnowBall(float size) override {
        ShrinkBall(size);
        // Reports whether any ball is left after the shrink, so the shrink must come first. The
        // this-> is required because Base is a template parameter and its members are not found by
        // plain name.
        return this->tmpScale > 0;
    }
};
using TestRacer = TestRacerOf<CharacterBase>;
using TestPlayer = TestRacerOf<PlayerController>;

// Plain pointers to objects the world owns. Destroying the object of c takes the body and ball
// below it along, so the other three must not be used afterwards.
struct Racer {
    CharacterBase* c = nullptr;
    SnowBall* ball = nullptr;
    pw::Collider* ballCollider = nullptr;
    pw::Collider* body = nullptr;
};

class RacerTest : public ::testing::Test {
public:
    RacerTest() {
        // Both tags are defined before Make assigns them to the body and the ball.
        world.runtime().tagsAndLayers().DefineTag("Player");
        world.runtime().tagsAndLayers().DefineTag("SnowBall");
        auto* match = world.Create("Match");
        match->SetActive(false);  // its start would build a course
        gm = match->AddComponent<GameManager>();
        GameManager::instance = gm;
        MatchState::instance = gm;
    }
    ~RacerTest() override {
        GameManager::instance.Reset();
        MatchState::instance.Reset();
    }

    // Builds root > Body and root > objSnow > objSnowRotate > snowModel. The size is the scale of
    // objSnow, so the ball's collider has a radius of half of it; 0 gives a racer whose ball is
    // inactive.
    template <class T = TestRacer>
    Racer Make(int id, int stage, float ballSize, pw::Vec3 at = {0, 0, 0}) {
        pw::GameObject* root = world.Create("Racer" + std::to_string(id));
        root->transform()->SetPosition(at);
        T* c = root->AddComponent<T>();
        // Kinematic, so gravity and collisions don't move the racer from where the test put it.
        root->AddComponent<pw::Rigidbody>()->SetKinematic(true);
        c->idCharacter = id;
        c->curStage = stage;
        pw::GameObject* bodyObject = world.Create("Body", root->transform());
        bodyObject->SetTag("Player");
        Racer r;
        r.body = bodyObject->AddComponent<pw::SphereCollider>(0.4f);
        r.body->SetTrigger(true);
        c->transRotate = bodyObject->transform();
        pw::GameObject* snow = world.Create("objSnow", root->transform());
        snow->AddComponent<BallDistance>();
        pw::GameObject* spin = world.Create("objSnowRotate", snow->transform());
        pw::GameObject* model = world.Create("snowModel", spin->transform());
        model->SetTag("SnowBall");
        r.ball = model->AddComponent<SnowBall>();
        // Links the ball back to its owner, so that a contact on the ball can be settled for the
        // racer.
        r.ball->roller = c;
        r.ballCollider = model->AddComponent<pw::SphereCollider>(0.5f);
        r.ballCollider->SetTrigger(true);
        c->objSnow = snow->transform();
        c->objSnowRotate = spin->transform();
        c->snowModel = model->transform();
        c->animStage = CharacterStage::Idle;
        snow->transform()->SetLocalScale({ballSize, ballSize, ballSize});
        snow->SetActive(ballSize > 0);
        r.c = c;
        return r;
    }
    // Two frames: a physics step at least.
    void Step() { world.Step(2); }

    pwtest::TestWorld world;
    GameManager* gm = nullptr;
};

struct ContactCase {
    const char* name;
    // Ball scales as passed to Make; 0 means that the racer has no ball.
    float sizeA, sizeB;
    bool ballMeetsBall;  // else A's ball touches B's body
    bool aFalls, bFalls;
};

class BallContact : public RacerTest, public ::testing::WithParamInterface<ContactCase> {};

// Both orders in which one physics step may hand over its two contacts give the same result.
TEST_P(BallContact, SizesDecideWhoFalls) {
    const ContactCase& k = GetParam();
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "A's contact first" : "B's contact first");
        // Stands 50 units away and on the same stage as the other two. On a later stage it would
        // put them behind it, and they would then ignore each other.
        Racer player = Make<TestPlayer>(0, 0, 0, {50, 0, 0});
        gm->player = static_cast<PlayerController*>(player.c);
        Racer a = Make(1, 0, k.sizeA, {0, 0, 0});
        // 20 units apart, so the physics step can't bring them into contact and the calls below
        // are the only ones.
        Racer b = Make(2, 0, k.sizeB, {0, 0, 20});
        Step();
        auto aTouches = [&] { a.ball->OnTriggerEnter(k.ballMeetsBall ? *b.ballCollider : *b.body); };
        auto bTouches = [&] {
            // When A's ball touches a body, B's ball has met nothing, so B's turn does nothing and
            // both orders come to the same.
            if (k.ballMeetsBall) b.ball->OnTriggerEnter(*a.ballCollider);
        };
        if (aFirst) {
            aTouches();
            bTouches();
        } else {
            bTouches();
            aTouches();
        }
        // Checked only after both contacts. With balls of 3 and 3, the first call must not settle
        // things so that the second racer stays standing.
        EXPECT_EQ(a.c->animStage == CharacterStage::Die, k.aFalls);
        EXPECT_EQ(b.c->animStage == CharacterStage::Die, k.bFalls);
        // Removed at once, so the second order starts with fresh racers and not with ones already
        // lying down.
        for (auto* r : {player.c, a.c, b.c}) pw::Object::DestroyImmediate(r->gameObject());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BallContact,
                         ::testing::Values(ContactCase{"EqualBallsKnockBothDown", 3, 3, true, true, true},
                                           ContactCase{"BiggerBallWins", 4, 2, true, false, true},
                                           ContactCase{"SmallerBallLoses", 2, 4, true, true, false},
                                           ContactCase{"RacerWithoutABallAlwaysLoses", 1.2f, 0, false, false, true},
                                           ContactCase{"BallIntoABiggerOwnersBody", 1.2f, 3, false, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RacerTest, EqualBallsThatMeetInThePhysicsStepKnockBothOwnersDown) {
    Racer player = Make<TestPlayer>(0, 0, 0, {50, 0, 0});
    gm->player = static_cast<PlayerController*>(player.c);
    Racer a = Make(1, 0, 2, {0, 0, 0});
    // Each ball has a radius of 0.5 x 2 = 1 and each body 0.4, so two balls overlap within 2 units
    // of each other, while a ball reaches a body only within 1.4.
    Racer b = Make(2, 0, 2, {0, 0, 2.6f});
    b.c->transform()->SetEulerAngles({0, 180, 0});  // face to face: the balls overlap, neither reaches a body
    Step();
    Step();
    EXPECT_EQ(a.c->animStage, CharacterStage::Die);
    EXPECT_EQ(b.c->animStage, CharacterStage::Die);
}

TEST_F(RacerTest, ComputerRacersBehindThePlayerIgnoreEachOtherButNotThePlayer) {
    // Two stages ahead of both computer racers, which is what makes them ignore each other.
    Racer player = Make<TestPlayer>(0, 2, 1.5f, {50, 0, 0});
    gm->player = static_cast<PlayerController*>(player.c);
    // Balls of 4 and 2 would knock the second racer down if the two were level with the player, as
    // the contact table shows.
    Racer a = Make(1, 0, 4);
    Racer b = Make(2, 0, 2, {0, 0, 20});
    Step();
    a.ball->OnTriggerEnter(*b.ballCollider);
    b.ball->OnTriggerEnter(*a.ballCollider);
    a.ball->OnTriggerEnter(*b.body);
    EXPECT_NE(a.c->animStage, CharacterStage::Die);
    EXPECT_NE(b.c->animStage, CharacterStage::Die);
    // The same ball that was just ignored now counts, and its 4 beats the player's 1.5.
    a.ball->OnTriggerEnter(*player.body);
    EXPECT_EQ(player.c->animStage, CharacterStage::Die) << "behind the player, a computer racer still knocks it down";
}

TEST_F(RacerTest, ShrinkToExactlyTheBreakScaleBreaksTheBall) {
    struct Case {
        float take;
        bool broken;
    };
    // From a scale of 1.0, taking 0.6 leaves 0.4 and breaks the ball, 0.59 leaves 0.41 and does
    // not, and 5.0 takes more than there is.
    for (Case k : {Case{0.6f, true}, Case{0.59f, false}, Case{5.0f, true}}) {
        SCOPED_TRACE(k.take);
        Racer r = Make(1, 0, 1.0f);
        const bool left = r.c->DegSizeSnowBall(k.take);
        EXPECT_EQ(!r.c->objSnow->gameObject()->activeSelf(), k.broken);
        // Not the same as unbroken: taking 0.6 breaks the ball, yet 0.4 was left, so the result is
        // true.
        EXPECT_EQ(left, k.take < 1.0f) << "true while any ball is left";
        if (k.broken) {
            // Ball size follows running time, so a broken ball has to reset it or the next one
            // would start out large.
            EXPECT_EQ(r.c->timeRun, 0.0f);
        }
        pw::Object::DestroyImmediate(r.c->gameObject());
    }
}

TEST_F(RacerTest, BallGrowsWithRunningTimeUpToMaxScaleAndTwiceAsFastBehindThePlayer) {
    Racer player = Make<TestPlayer>(0, 1, 0);
    gm->player = static_cast<PlayerController*>(player.c);
    // Shares the player's stage, which does not count as behind.
    Racer ahead = Make(1, 1, 0);
    Racer behind = Make(2, 0, 0);
    for (Racer* r : {&ahead, &behind}) {
        r->c->speedSnow = 0.5f;
        r->c->timeRun = 2;
        r->c->ScaleBall();
    }
    // Growth is 0.5 x 2 = 1 on top of a starting scale of 1, giving 2; behind the player it counts
    // double, giving 1 + 2 = 3.
    EXPECT_FLOAT_EQ(ahead.c->objSnow->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(behind.c->objSnow->localScale().x, 3.0f);
    // Uncapped this would come to 1 + 0.5 x 1000 = 501; the scale stops at 10, where GetSnowSize
    // reads 1.
    ahead.c->timeRun = 1000;
    ahead.c->ScaleBall();
    EXPECT_FLOAT_EQ(ahead.c->objSnow->localScale().x, 10.0f);
    EXPECT_FLOAT_EQ(ahead.c->GetSnowSize(), 1.0f);
}

TEST_F(RacerTest, NoBallGrowsOnABridge) {
    Racer r = Make(1, 0, 0);
    r.c->isInBridge = true;
    // Enough running time to grow a ball elsewhere, so the bridge flag alone must keep it hidden.
    r.c->timeRun = 3;
    r.c->ScaleBall();
    EXPECT_FALSE(r.c->objSnow->gameObject()->activeSelf());
}

TEST(BallDistanceTest, BallSitsFurtherAheadAsItGrows) {
    // Below a scale of 1 the distance no longer shrinks: 0.5 and 1.0 give the same value.
    EXPECT_FLOAT_EQ(BallDistance::DistanceFor(0.5f), 0.35f);
    EXPECT_FLOAT_EQ(BallDistance::DistanceFor(1.0f), 0.35f);
    EXPECT_FLOAT_EQ(BallDistance::DistanceFor(10.0f), 0.65f);
}

TEST_F(RacerTest, AnimatorIsWrittenOnlyWhenTheStageChangesOrIsForcedAgain) {
    Racer r = Make(1, 0, 0);
    auto controller = std::make_shared<pw::AnimatorController>();
    controller->AddParameter("stage", pw::AnimatorParameterType::Int);
    controller->AddState("Idle", std::make_shared<pw::AnimationClip>());
    pw::Animator* animator = r.c->gameObject()->AddComponent<pw::Animator>();
    animator->SetController(controller);
    r.c->anim = animator;
    r.c->SetAnim(CharacterStage::Run1);
    Step();
    EXPECT_EQ(animator->GetInteger("stage"), 2);
    // A marker value written behind the racer's back: it survives only if the racer doesn't write
    // the stage again.
    animator->SetInteger("stage", 99);
    Step();
    EXPECT_EQ(animator->GetInteger("stage"), 99) << "the same stage again leaves the animator alone";
    // Forgetting the last written stage makes the next frame see a change, so the unchanged Run1
    // is written once more.
    r.c->oldStage = CharacterStage::None;
    Step();
    EXPECT_EQ(animator->GetInteger("stage"), 2);
    // The booster changes the number sent to the animator, while the stage that was asked for is
    // still Run0.
    r.c->isBooster = true;
    r.c->SetAnim(CharacterStage::Run0);
    Step();
    EXPECT_EQ(animator->GetInteger("stage"), 12) << "running with a booster";
}

}  // namespace
