/*
 * Checks the snow puffs thrown from a racer's rolling ball: when bursts start, where puffs sit,
 * and how they return to the object pool. The fixture builds a bare racer with its ball chain and
 * attaches the snow hits. Most tests then set the ball's size and spin, step the world and search
 * the runtime for live puffs, while one checks the placement arithmetic alone on fixed points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/SnowHits.h"
#include "core/ObjectPool.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "racers/CharacterBase.h"
#include "racers/SnowHitManager.h"
#include "support/TestWorld.h"

namespace {

using pw::Vec3;

class SnowHitTest : public ::testing::Test {
public:
    SnowHitTest() {
        // The pool is reached through static calls and so outlives a test; leftovers from an
        // earlier world must not be handed out in this one.
        ObjectPool::Clear();
        // A fixed seed keeps the random draws the same from run to run.
        pw::Random::Seed(7);
        content::RegisterSnowHitTemplate(world.runtime());
        pw::GameObject* root = world.Create("Racer");
        root->transform()->SetPosition({2, 1, 5});
        racer = root->AddComponent<CharacterBase>();
        pw::GameObject* snow = world.Create("objSnow", root->transform());
        snow->transform()->SetLocalPosition({0, 0.5f, 0.6f});
        pw::GameObject* spin = world.Create("objSnowRotate", snow->transform());
        racer->objSnow = snow->transform();
        racer->objSnowRotate = spin->transform();
        racer->snowModel = world.Create("snowModel", spin->transform())->transform();
        hits = content::AttachSnowHits(world.runtime(), *racer);
    }
    // This body runs before the members are destroyed, so the pool is emptied while the world
    // still exists.
    ~SnowHitTest() override { ObjectPool::Clear(); }

    // The scale is the ball's diameter: size 4 means puffs at radius 2.
    void Ball(float size, bool spinning) {
        racer->objSnow->SetLocalScale({size, size, size});
        racer->isBounce = spinning;
    }
    // Every puff that is out now.
    std::vector<pw::ParticleEffect*> Puffs() {
        std::vector<pw::ParticleEffect*> out;
        world.runtime().FindObjectsOfType(out);
        return out;
    }

    pwtest::TestWorld world;
    CharacterBase* racer = nullptr;
    SnowHitManager* hits = nullptr;
};

TEST_F(SnowHitTest, SmallOrStillBallsThrowNoSnow) {
    ASSERT_NE(hits, nullptr);
    // A spinning ball of exactly 2 throws nothing, so the size limit is exclusive; the large still
    // ball shows that size alone is not enough.
    for (auto [size, spinning] : {std::pair{2.0f, true}, std::pair{6.0f, false}}) {
        SCOPED_TRACE(size);
        Ball(size, spinning);
        world.StepSeconds(1.5);
        EXPECT_TRUE(Puffs().empty());
    }
    Ball(2.1f, true);
    world.StepSeconds(0.3);
    EXPECT_FALSE(Puffs().empty()) << "the next check, at most 0.25 s later, starts a burst";
}

TEST_F(SnowHitTest, PuffsSitOnTheUpperHalfOfTheBallAndGoBackAfterASecond) {
    Ball(4, true);
    const Vec3 centre = racer->objSnowRotate->position();
    const float radius = 0.5f * 4;
    int seen = 0;
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        for (pw::ParticleEffect* fx : Puffs()) {
            const Vec3 p = fx->transform()->position();
            EXPECT_GE(p.y, centre.y - 1e-4f);
            EXPECT_NEAR((p - centre).Magnitude(), radius, 1e-3f);
            const float s = fx->transform()->localScale().x;
            EXPECT_TRUE(s >= 0.7f && s <= 1.25f) << s;
            ++seen;
        }
    }
    EXPECT_GT(seen, 0);
    // At most 4 bursts overlap within one second at 0.3 s spacing, and 4 puffs each gives 16.
    EXPECT_LE(hits->livePuffs(), 16) << "bursts of 2 to 4 every 0.3 s or so, each puff out for 1 s";
    // Size 1 is under the limit, so no new burst starts, and 1.05 s outlasts the last puff's one
    // second.
    Ball(1, true);
    world.StepSeconds(1.05);
    EXPECT_TRUE(Puffs().empty()) << "every puff went back to its pool";
    EXPECT_GT(ObjectPool::InactiveCount(content::kSnowHit), 0u);
}

TEST_F(SnowHitTest, LowerHalfPointsAreMirroredAboveTheCentre) {
    const Vec3 c{1, 2, 3};
    auto near = [](Vec3 a, Vec3 b) { return (a - b).Magnitude() < 1e-5f; };
    EXPECT_TRUE(near(SnowHitManager::PuffPosition(c, 2, {0, -1, 0}), {1, 4, 3}));
    // The y of -0.8 flips to 0.8, then radius 2 scales the offset: x = 1 + 1.2 and y = 2 + 1.6.
    EXPECT_TRUE(near(SnowHitManager::PuffPosition(c, 2, {0.6f, -0.8f, 0}), {2.2f, 3.6f, 3}));
    // The offset is not normalised: a half-length point lands at half the radius, y = 2 + 2 * 0.5.
    EXPECT_TRUE(near(SnowHitManager::PuffPosition(c, 2, {0, 0.5f, 0}), {1, 3, 3}));
}

TEST_F(SnowHitTest, DeactivatingTheRacerEndsTheBurstsAndActivatingStartsAfresh) {
    Ball(5, true);
    world.StepSeconds(0.5);
    racer->gameObject()->SetActive(false);
    // No step runs in between, so the puffs must go back during the deactivation itself.
    EXPECT_EQ(hits->livePuffs(), 0) << "puffs go back with the racer";
    world.StepSeconds(1);
    EXPECT_TRUE(Puffs().empty());
    racer->gameObject()->SetActive(true);
    world.StepSeconds(0.1);
    EXPECT_FALSE(Puffs().empty()) << "a fresh sequence checks at once";
}

}  // namespace
