// Animal bosses' chase and removal, the small animals' hit, and the rainbow boss's fight, on the
// game's own animal templates.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/nav/SteeringAgent.h"
#include "hazards/AnimalBoss.h"
#include "hazards/AnimalCreep.h"
#include "hazards/AnimalNormal.h"
#include "hazards/HazardKit.h"
#include "hazards/RainbowBoss.h"

namespace {

using pw::Vec3;

// Spawns the game's animals in a test world and checks whom they chase, how they take hits and
// when they leave. The fixture is the base of the small-animal, rainbow boss and ball-contact
// tests, which share its world and kit. Tests of exact choices call MeasureDistances and then
// ChaseStep by hand, in that order, because the chase works from the measured distances; tests of
// timing step the world and let the animals run themselves. Animals expected to disappear are held
// by a Ref, which turns empty when they are destroyed.
class AnimalTest : public ::testing::Test {
public:
    // The attack distance is set here rather than taken from the template, so the distances in the
    // tests are compared with a known limit.
    AnimalBoss* Boss(float attack = 10) {
        AnimalBoss* b = kit.Spawn<AnimalBoss>(AnimalName::Bear, {0, 0, 0});
        b->distanceAttack = attack;
        return b;
    }
    // A boss follows the racer's rotating part when it has one and its root otherwise, so expected
    // targets are worked out the same way.
    pw::Transform* Target(CharacterBase* c) { return c->transRotate ? c->transRotate.Get() : c->transform(); }

    pwtest::TestWorld world;
    pwtest::HazardKit kit{world};
};

TEST_F(AnimalTest, BossChasesOnlyRacersStrictlyInsideItsAttackDistance) {
    struct Case {
        float distance;
        bool chased;
    };
    // The pair sits on either side of the limit of 10: 9.9 is chased, while exactly 10 is not.
    for (Case c : {Case{9.9f, true}, Case{10.0f, false}}) {
        SCOPED_TRACE(c.distance);
        // Empties the list so the previous row's racer cannot be chosen in this one.
        kit.match->listAllPlayer.clear();
        CharacterBase* racer = kit.Racer({c.distance, 0, 0});
        AnimalBoss* boss = Boss();
        boss->MeasureDistances();
        boss->ChaseStep();
        EXPECT_EQ(boss->chaseTarget.Get(), c.chased ? Target(racer) : nullptr);
        EXPECT_EQ(boss->isFollowing, c.chased);
        EXPECT_EQ(boss->agentFollow(), c.chased ? Target(racer) : nullptr);
        // The agent runs only while there is a target, so its stopped flag is the opposite of
        // being chased.
        EXPECT_EQ(boss->agent->isStopped, !c.chased);
        pw::Object::DestroyImmediate(boss->gameObject());
    }
}

TEST_F(AnimalTest, EqualDistancesGoToTheEarlierRacerInTheList) {
    CharacterBase* first = kit.Racer({5, 0, 0});
    // Both racers are 5 units away on opposite sides, so distance alone cannot choose between
    // them.
    CharacterBase* second = kit.Racer({-5, 0, 0});
    AnimalBoss* boss = Boss();
    boss->MeasureDistances();
    boss->ChaseStep();
    EXPECT_EQ(boss->chaseTarget.Get(), Target(first));
    // Only the list order changes here. The target moves to the other racer, so neither creation
    // order nor the current target breaks the tie.
    std::swap(kit.match->listAllPlayer[0], kit.match->listAllPlayer[1]);
    boss->MeasureDistances();
    boss->ChaseStep();
    EXPECT_EQ(boss->chaseTarget.Get(), Target(second));
}

TEST_F(AnimalTest, RacerOnABridgeIsDroppedAtTheNextDistancePass) {
    CharacterBase* racer = kit.Racer({4, 0, 0});
    AnimalBoss* boss = Boss();
    // Two frames let the boss measure and choose by itself, which starts the refresh timer this
    // test depends on.
    world.Step(2);
    ASSERT_EQ(boss->chaseTarget.Get(), Target(racer));
    racer->isInBridge = true;
    world.Step(2);
    EXPECT_EQ(boss->chaseTarget.Get(), Target(racer)) << "the distances are only refreshed every 0.5 s";
    world.StepSeconds(0.5);
    EXPECT_EQ(boss->chaseTarget.Get(), nullptr);
    EXPECT_FALSE(boss->isFollowing);
    EXPECT_TRUE(boss->isMoving);
    // A racer on a bridge is recorded as kFar instead of its real 4 units, which puts it out of
    // reach. Slot 0 belongs to the first racer in the list.
    EXPECT_EQ(boss->listDistance[0], ChasingAnimal::kFar);
}

TEST_F(AnimalTest, AFifthRacerIsNotTrackedAndBreaksNothing) {
    // These four stand at least 50 units away, beyond the attack distance of 10, so a target could
    // only be the fifth racer.
    for (int i = 0; i < 4; ++i) kit.Racer({50, 0, float(i)});
    kit.Racer({2, 0, 0});  // the nearest, but past the four the boss can follow
    AnimalBoss* boss = Boss();
    world.StepSeconds(1);
    EXPECT_EQ(boss->chaseTarget.Get(), nullptr);
    // A tracked fifth racer would show up as a distance of about 2. The limit of 40 rather than 50
    // leaves room for the boss to wander during the second.
    for (float d : boss->listDistance) EXPECT_GT(d, 40);
}

TEST_F(AnimalTest, BossLeavesWithinHalfASecondOfThePlayerMovingOn) {
    kit.player->curStage = 1;
    pw::Ref<AnimalBoss> boss = kit.Spawn<AnimalBoss>(AnimalName::Bear, {0, 0, 0}, 1);
    // While the player shares its stage the boss stays, so the removal below comes from the player
    // moving on and not from age.
    world.StepSeconds(2);
    ASSERT_TRUE(boss);
    kit.player->curStage = 2;
    // Just over the half-second the boss has to notice that the player left.
    world.StepSeconds(0.51);
    EXPECT_FALSE(boss);
}

// A small animal hit by a ball at +x: where it ends up, and its coins only 1.75 s after the hit.
struct SmallHitCase {
    // Also used as the test's name suffix, so it must be made of letters, digits or underscores
    // for GoogleTest to accept it.
    const char* name;
    AnimalName animal;
    float minX, maxX;  // where the root lands
    float lift;        // the model's local height once flipped
    // Both ends are inclusive, since the number of coins is a range and not a fixed count.
    int minCoins, maxCoins;
};

// Joins the animal fixture to GoogleTest's parameter interface, so one test body runs once per
// SmallHitCase.
class SmallAnimalHit : public AnimalTest, public ::testing::WithParamInterface<SmallHitCase> {};

TEST_P(SmallAnimalHit, HopsFlipsAndDropsItsCoinsOneAndThreeQuarterSecondsLater) {
    const SmallHitCase& c = GetParam();
    pw::GameObject* ball = world.Create("Ball");
    // With the ball at x = 3, the creep's range of 1 to 2 is a hop towards it and the sheep's
    // range of -2 to -1 is a hop away.
    ball->transform()->SetPosition({3, 0, 0});
    Animal* animal = kit.Spawn<Animal>(c.animal, {0, 0, 0});
    // The raw pointer serves the checks while the animal lives; the Ref tells when it is gone,
    // after which the raw one must not be used.
    pw::Ref<Animal> alive = animal;
    animal->GetHit(ball->transform());
    animal->GetHit(ball->transform());  // a second ball on a dying animal is ignored
    // By now the hop and the flip have finished, so the landing place and the pose can be checked
    // while the animal still exists.
    world.StepSeconds(0.8);
    Vec3 at = animal->trans->position();
    EXPECT_GE(at.x, c.minX);
    EXPECT_LE(at.x, c.maxX);
    EXPECT_NEAR(at.z, 0, 1e-3);
    // The flip is a half turn, whose angle may come out as 180 or -180, so only its size is
    // compared.
    EXPECT_NEAR(std::abs(pw::QuatAngle(animal->transRotate->localRotation(), pw::QuatIdentity())), 180, 1);
    EXPECT_NEAR(animal->transRotate->localPosition().y, c.lift, 1e-3);
    world.StepSeconds(0.9);  // 1.7 s after the hit
    EXPECT_TRUE(alive);
    EXPECT_TRUE(kit.Coins().empty());
    // Brings the total to 1.8 s, just past the 1.75 s at which the animal goes and the coins
    // appear.
    world.StepSeconds(0.1);
    EXPECT_FALSE(alive);
    int coins = int(kit.Coins().size());
    EXPECT_GE(coins, c.minCoins);
    EXPECT_LE(coins, c.maxCoins);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SmallAnimalHit,
                         ::testing::Values(SmallHitCase{"Creep", AnimalName::Fox, 1, 2, 1, 10, 19},
                                           SmallHitCase{"Normal", AnimalName::Sheep, -2, -1, 1.5f, 3, 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimalTest, CreepWandersAtItsFifthIdleEndAndDiesAtItsTenth) {
    pw::Ref<Animal> creep = kit.Spawn<Animal>(AnimalName::Fox, {0, 0, 0});
    // Raises the clip's end event by hand, so the test counts loops without depending on the
    // clip's length.
    for (int i = 0; i < 4; ++i) creep->EvtIdleEnd();
    EXPECT_EQ(creep->ani_stage, AnimStage::Idle);
    creep->EvtIdleEnd();
    EXPECT_EQ(creep->ani_stage, AnimStage::Walk);
    // Five more make ten in all. The wander does not reset the count, and the creep's removal is
    // checked after the next frame.
    for (int i = 0; i < 5; ++i) creep->EvtIdleEnd();
    world.Step();
    EXPECT_FALSE(creep);
    EXPECT_GE(kit.Coins().size(), 10u);
}

class RainbowTest : public AnimalTest {
public:
    // Steps one frame after spawning, so the tests start from a boss that has already been through
    // its first update.
    RainbowBoss* Rainbow() {
        RainbowBoss* b = kit.Spawn<RainbowBoss>(AnimalName::Rainbow_Blue, {0, 0, 0});
        world.Step();
        return b;
    }
    // Checks the clip as well as the playing state, because SoundOne also carries the boss's roar.
    bool HitSoundPlaying() {
        return kit.sound->SoundOne->isPlaying() && kit.sound->SoundOne->clip() == kit.sound->monsterHit.Clip;
    }
};

TEST_F(RainbowTest, ABallOfFiveStunsAndOneOfFourNinetyNineOnlyWears) {
    struct Case {
        float size;
        bool stunned;
    };
    // Size 5 is the smallest that stuns. The damage equals the size either way, leaving 95 and
    // 95.01 of 100.
    for (Case c : {Case{5.0f, true}, Case{4.99f, false}}) {
        SCOPED_TRACE(c.size);
        RainbowBoss* boss = Rainbow();
        boss->GetHit(nullptr, c.size);
        EXPECT_EQ(boss->isHit, c.stunned);
        EXPECT_FLOAT_EQ(boss->curHp, 100 - c.size);
        EXPECT_EQ(boss->ani_stage == AnimStage::Hit, c.stunned);
        pw::Object::DestroyImmediate(boss->gameObject());
    }
}

TEST_F(RainbowTest, StunEndsASecondAfterTheHitClip) {
    CharacterBase* racer = kit.Racer({4, 0, 0});
    RainbowBoss* boss = Rainbow();
    // Gives the boss time to pick up the racer 4 units away, so there is a chase for the stun to
    // interrupt.
    world.Step(2);
    boss->GetHit(nullptr, 6);
    EXPECT_TRUE(boss->agent->isStopped);
    // Called directly instead of waiting for the clip. The checks at 0.9 s and 1.1 s then bracket
    // the one second the stun lasts after it.
    boss->HitEnd();
    world.StepSeconds(0.9);
    EXPECT_TRUE(boss->isHit);
    world.StepSeconds(0.2);
    EXPECT_FALSE(boss->isHit);
    EXPECT_FALSE(boss->agent->isStopped);
    // The chase resumes with the same racer as soon as the stun ends.
    EXPECT_EQ(boss->chaseTarget.Get(), Target(racer));
}

TEST_F(RainbowTest, TheHitClipsEndEventEndsTheStun) {
    RainbowBoss* boss = Rainbow();
    boss->GetHit(nullptr, 8);
    // Nothing calls HitEnd here, so the clip's own event must. The stun should last 0.6 + 1 = 1.6
    // s, which lies between the checks at 1.2 s and 2.2 s.
    world.StepSeconds(1.2);
    EXPECT_TRUE(boss->isHit) << "the clip is 0.6 s, then a second more";
    world.StepSeconds(1.0);
    EXPECT_FALSE(boss->isHit);
}

TEST_F(RainbowTest, DiesOnTheTenthHitOfTenWithoutAHitSound) {
    pw::Ref<RainbowBoss> boss = Rainbow();
    // Fetched while the boss is alive, because the killing hit is checked through this object.
    pw::Transform* bar = boss->transHpBar->parent();
    // Nine hits of 10 take the health from 100 to 10, so the boss survives the loop and the next
    // hit kills it.
    for (int i = 0; i < 9; ++i) {
        boss->GetHit(nullptr, 10);
        EXPECT_TRUE(HitSoundPlaying());
    }
    ASSERT_TRUE(boss);
    // Silences the ninth hit's sound, which could otherwise still be playing and be mistaken for
    // the tenth's.
    kit.sound->StopAll();
    boss->GetHit(nullptr, 10);
    EXPECT_FALSE(HitSoundPlaying());
    // The bar is hidden by the killing hit itself. This must be read before the step below, after
    // which the boss is gone.
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    world.Step();
    EXPECT_FALSE(boss);
    EXPECT_GE(kit.Coins().size(), 10u);
}

TEST_F(RainbowTest, BarShowsFortyOfAHundredAsFortyPercentOfItsFullWidth) {
    RainbowBoss* boss = Rainbow();
    EXPECT_NEAR(boss->transHpBar->localScale().x, RainbowBoss::scaleHpMax, 1e-6);
    boss->GetHit(nullptr, 30);
    boss->GetHit(nullptr, 30);
    // Two hits of 30 leave 40 of 100, so the scale is 0.4 times scaleHpMax and not 0.4 itself.
    EXPECT_NEAR(boss->transHpBar->localScale().x, 0.3902439f, 1e-5);
}

TEST_F(RainbowTest, RoarsOnlyOnceThePlayerIsOnItsIslandThenEverySixSeconds) {
    kit.player->curStage = 0;
    // The boss belongs to stage 1 while the player is still on stage 0.
    RainbowBoss* boss = kit.Spawn<RainbowBoss>(AnimalName::Rainbow_Blue, {0, 0, 0}, 1);
    std::vector<double> roars;
    // Runs the world frame by frame and notes the time whenever SoundOne goes from silent to
    // playing. Stopping the sound after each frame keeps a long clip from hiding the start of the
    // next roar.
    auto watch = [&](double seconds) {
        for (double end = world.runtime().time() + seconds; world.runtime().time() < end;) {
            bool before = kit.sound->SoundOne->isPlaying();
            world.Step();
            if (!before && kit.sound->SoundOne->isPlaying()) roars.push_back(world.runtime().time());
            kit.sound->StopAll();
        }
    };
    // Longer than the six-second interval, so the silence comes from the player's absence and not
    // from a roar that was not yet due.
    watch(8);
    EXPECT_TRUE(roars.empty());
    kit.player->curStage = 1;
    // Roars about 0, 6 and 12 s after the player arrives fit into 13 s, and a fourth would need
    // 18.
    watch(13);
    ASSERT_EQ(roars.size(), 3u);
    EXPECT_NEAR(roars[1] - roars[0], 6, 0.05);
    EXPECT_NEAR(roars[2] - roars[1], 6, 0.05);
    EXPECT_EQ(boss->ownIslandIndex, 1);
}

}  // namespace

namespace {

// What a racer's ball does to the animals it touches.
class BallOnAnimalTest : public AnimalTest {
public:
    // The collider sits on the first child of the animal's rotating part, so the template must
    // have that child.
    pw::Collider* BodyOf(Animal* a) { return a->transRotate->GetChild(0)->gameObject()->GetComponent<pw::Collider>(); }
};

TEST_F(BallOnAnimalTest, ABossKnocksTheBallsOwnerDownAndACreepIsHit) {
    auto* racer = kit.Racer({0, 0, 0}, 0, 3);
    AnimalBoss* boss = Boss();
    // The trigger callback is called directly, so the outcome does not depend on the physics
    // finding an overlap.
    kit.BallOf(racer)->OnTriggerEnter(*BodyOf(boss));
    EXPECT_EQ(racer->hits, 1);
    Animal* creep = kit.Spawn<Animal>(AnimalName::Fox, {2, 0, 0});
    kit.BallOf(racer)->OnTriggerEnter(*BodyOf(creep));
    // The count is still one from the boss, so hitting the creep did not hurt the ball's owner.
    EXPECT_EQ(racer->hits, 1);
    // Being hit clears isTriggered, the flag a waking creep sets.
    EXPECT_FALSE(creep->isTriggered);
}

TEST_F(BallOnAnimalTest, ARacerWhoRunsIntoASmallAnimalFallsUnlessABallAlreadyKnockedItOver) {
    for (AnimalName name : {AnimalName::Fox, AnimalName::Sheep}) {
        SCOPED_TRACE(int(name));
        auto* racer = kit.Racer({0, 0, 0});
        Animal* animal = kit.Spawn<Animal>(name, {1, 0, 0});
        // The racer touches the animal with its body, not its ball, and a live small animal knocks
        // it down.
        EXPECT_TRUE(racer->TouchHazard(*BodyOf(animal)));
        EXPECT_EQ(racer->hits, 1);
        auto* owner = kit.Racer({-2, 0, 0}, 0, 2);
        // A second racer's ball kills the animal. The world is not stepped in this test, so the
        // dying animal still exists for the touches that follow.
        kit.BallOf(owner)->OnTriggerEnter(*BodyOf(animal));
        EXPECT_EQ(owner->animalsHit, 1);
        EXPECT_TRUE(animal->isDead);
        racer->TouchHazard(*BodyOf(animal));  // it hops about, dying: harmless now
        owner->TouchHazard(*BodyOf(animal));
        EXPECT_EQ(racer->hits, 1);
        EXPECT_EQ(owner->hits, 0);
        kit.BallOf(owner)->OnTriggerEnter(*BodyOf(animal));
        EXPECT_EQ(owner->animalsHit, 1) << "one animal, one hit";
    }
}

TEST_F(BallOnAnimalTest, ARainbowBossTakesTheBallsSizeAndOnlyABigBallSurvives) {
    struct Case {
        float ball;
        int hits;
        bool ballLeft;
    };
    // At size 5 the owner stays up but loses the ball; at 4.99 the owner falls and still has a
    // ball.
    for (Case c : {Case{5, 0, false}, Case{4.99f, 1, true}}) {
        SCOPED_TRACE(c.ball);
        auto* racer = kit.Racer({0, 0, -30}, 0, c.ball);  // out of reach: only the contact below counts
        RainbowBoss* boss = kit.Spawn<RainbowBoss>(AnimalName::Rainbow_Blue, {0, 0, 0});
        world.Step();
        kit.BallOf(racer)->OnTriggerEnter(*BodyOf(boss));
        // The boss loses health equal to the ball's size in both rows, whether or not the owner is
        // knocked down.
        EXPECT_NEAR(boss->curHp, 100 - c.ball, 1e-4);
        EXPECT_EQ(racer->hits, c.hits);
        EXPECT_EQ(racer->BallSize() > 0, c.ballLeft);
        pw::Object::DestroyImmediate(boss->gameObject());
    }
}

}  // namespace
