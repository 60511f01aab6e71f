// Trails and particle effects run headless on game time in fixed buffers.
#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

// Trails and particle effects are advanced by stepping a test world, and their buffers are then
// read through counts and single entries. Trails are tested for spacing, ageing and overwriting
// when full; particle effects for how they start, stop and stay within capacity. All of them
// consult the shared RenderWorld, whose drawn flag decides whether anything is simulated and whose
// lists follow the enabled state of components.
TEST(TrailRenderer, LaysPointsAsTheObjectMovesAndDropsThemAfterItsTime) {
    pwtest::TestWorld w;
    GameObject* go = w.Create("ball");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 20; ++i) {
        go->transform()->SetPosition({0.05f * float(i), 0, 0});  // 0.05 a frame
        w.Step();
    }
    // The object covers 0.95 units in steps of 0.05, and a point every 0.1 gives about ten. The
    // bounds leave room for the live end point and for float rounding.
    int laid = trail->pointCount();
    EXPECT_GE(laid, 9);
    EXPECT_LE(laid, 12);
    EXPECT_EQ(trail->Point(laid - 1).position, go->transform()->position()) << "the newest point rides with the object";

    trail->emitting = false;
    // Longer than the trail's time of 0.5, so even the newest point has expired.
    w.StepSeconds(0.6);
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST(TrailRenderer, RingKeepsTheNewestPointsWhenFull) {
    pwtest::TestWorld w;
    GameObject* go = w.Create("ball");
    auto* trail = go->AddComponent<TrailRenderer>();
    // Far longer than the run, so points can only be lost to the capacity limit and not to age.
    trail->time = 100;
    for (int i = 0; i < TrailRenderer::kCapacity * 2; ++i) {
        go->transform()->SetPosition({float(i), 0, 0});
        w.Step();
    }
    ASSERT_EQ(trail->pointCount(), TrailRenderer::kCapacity);
    for (int i = 1; i < trail->pointCount(); ++i)
        EXPECT_LT(trail->Point(i - 1).position.x, trail->Point(i).position.x) << "oldest first";
    // The object ends at x = 2 * kCapacity - 1, so the newest point has to be there: the ring
    // dropped old points and did not refuse new ones.
    EXPECT_EQ(trail->Point(trail->pointCount() - 1).position.x, float(TrailRenderer::kCapacity * 2 - 1));
}

TEST(ParticleEffect, BurstKindsEmitAtOnceAndEndWhenTheirParticlesDie) {
    pwtest::TestWorld w;
    for (ParticleKind kind : {ParticleKind::SnowPuff, ParticleKind::Burst}) {
        auto* fx = w.Create("fx")->AddComponent<ParticleEffect>(kind);
        // Checked before any step, so the burst must already have been emitted when the component
        // was added.
        EXPECT_TRUE(fx->isPlaying());
        EXPECT_GT(fx->particleCount(), 10);
        w.StepSeconds(2.0);
        EXPECT_EQ(fx->particleCount(), 0);
        EXPECT_FALSE(fx->isPlaying());
    }
}

// With no renderer (a headless run) effects and trails hold nothing: only drawing reads them.
TEST(ParticleEffect, NothingIsSimulatedWhenNothingIsDrawn) {
    // Restores the flag in its destructor, even if the test is left early. It is declared before
    // the world, so the flag is off when components are added and comes back on only after the
    // world is gone.
    struct NothingDrawn {
        NothingDrawn() { RenderWorld::Current().drawn = false; }
        ~NothingDrawn() { RenderWorld::Current().drawn = true; }
    } headless;
    pwtest::TestWorld w;
    GameObject* go = w.Create("fx");
    auto* puff = go->AddComponent<ParticleEffect>(ParticleKind::SnowPuff);
    auto* smoke = go->AddComponent<ParticleEffect>(ParticleKind::Smoke);
    auto* trail = go->AddComponent<TrailRenderer>();
    for (int i = 0; i < 30; ++i) {
        go->transform()->SetPosition({float(i), 0, 0});
        w.Step();
    }
    EXPECT_EQ(puff->particleCount() + smoke->particleCount(), 0);
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST(ParticleEffect, SmokeEmitsForItsDurationAndStopEndsEmission) {
    pwtest::TestWorld w;
    auto* fx = w.Create("smoke")->AddComponent<ParticleEffect>(ParticleKind::Smoke);
    // Much longer than the half second run below, so it is Stop that ends the emission and not the
    // duration.
    fx->duration = 5;
    w.StepSeconds(0.5);
    int early = fx->particleCount();
    EXPECT_GT(early, 5);
    fx->Stop();
    int atStop = fx->particleCount();
    w.StepSeconds(0.2);
    EXPECT_LE(fx->particleCount(), atStop) << "no new smoke after Stop";
    // Particles already in the air live on after Stop; three more seconds let the last of them
    // die.
    w.StepSeconds(3.0);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST(ParticleEffect, FireworkRocketsBurstIntoSparksWithinCapacity) {
    pwtest::TestWorld w;
    auto* fx = w.Create("fireworks")->AddComponent<ParticleEffect>(ParticleKind::Fireworks);
    fx->loop = true;
    int most = 0;
    bool sawSparks = false;
    for (int i = 0; i < 600; ++i) {
        w.Step();
        // The peak is taken on every frame, since a brief overrun between bursts would not show in
        // the final count.
        most = std::max(most, fx->particleCount());
        // A particle that is not a rocket is a spark, so one sighting proves that a rocket has
        // burst.
        for (int p = 0; p < fx->particleCount(); ++p) sawSparks |= !fx->GetParticle(p).rocket;
    }
    EXPECT_TRUE(sawSparks);
    EXPECT_LE(most, ParticleEffect::kCapacity);
    EXPECT_TRUE(fx->isPlaying()) << "a looping effect keeps going";
}

TEST(RenderWorld, ListsOnlyEnabledComponentsOnActiveObjects) {
    pwtest::TestWorld w;
    GameObject* go = w.Create("box");
    auto* r = go->AddComponent<MeshRenderer>(MeshFactory::Unit(MeshKind::Box), Material::Racer(9));
    // A reference to the live list, so each size below is the current one.
    auto& list = RenderWorld::Current().meshRenderers;
    EXPECT_EQ(list.size(), 1u);
    r->SetEnabled(false);
    EXPECT_EQ(list.size(), 0u);
    r->SetEnabled(true);
    go->SetActive(false);
    EXPECT_EQ(list.size(), 0u);
    go->SetActive(true);
    Object::Destroy(go);
    // Destroy is deferred, so the object leaves the list only once the world has stepped.
    w.Step();
    EXPECT_EQ(list.size(), 0u);
    // Racer ids wrap around the colour table.
    const RenderSettings& rs = RenderWorld::Current().settings;
    // Ids 9 and 1 lie 8 apart, so they share a colour when the table's length divides 8.
    EXPECT_EQ(rs.RacerColor(9), rs.RacerColor(1));
}

}  // namespace
