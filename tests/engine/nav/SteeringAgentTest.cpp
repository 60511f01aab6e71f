// The steering agent: seeks its target, stops short of it, keeps apart from other agents, and
// stands still while switched off.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/SteeringAgent.h"
#include "support/TestWorld.h"

namespace {

using pw::Vec3;

// The world is declared before target because members are initialised in that order and target is
// created in the world.
class SteeringAgentTest : public ::testing::Test {
public:
    pw::SteeringAgent* Agent(Vec3 at, pw::Transform* follow) {
        pw::GameObject* go = world.Create("Agent");
        go->transform()->SetPosition(at);
        auto* a = go->AddComponent<pw::SteeringAgent>();
        a->speed = 4;
        a->radius = 0.5f;
        a->SetFollow(follow);
        a->isStopped = false;
        return a;
    }
    pwtest::TestWorld world;
    pw::Transform* target = world.Create("Target")->transform();
};

TEST_F(SteeringAgentTest, SeeksItsTargetAtItsSpeedAndStopsShortOfIt) {
    target->SetPosition({10, 0, 0});
    pw::SteeringAgent* a = Agent({0, 0, 0}, target);
    world.StepSeconds(1);
    // One second at speed 4 covers 4 units.
    EXPECT_NEAR(a->transform()->position().x, 4, 0.15f);
    EXPECT_FALSE(a->IsStandingStill());
    world.StepSeconds(3);
    // Four seconds at speed 4 would cover 16 units, well past the target at 10, so the agent must
    // have halted by itself.
    EXPECT_NEAR(a->transform()->position().x, 10 - a->stoppingDistance, 0.15f);
    EXPECT_TRUE(a->IsStandingStill());
}

TEST_F(SteeringAgentTest, SwitchedOffOrWithoutATargetItStandsStill) {
    target->SetPosition({10, 0, 0});
    pw::SteeringAgent* off = Agent({0, 0, 0}, target);
    // It still has a target to follow, so the flag alone has to hold it; the other agent is the
    // reverse case, running but with nothing to follow.
    off->isStopped = true;
    pw::SteeringAgent* lost = Agent({0, 0, 5}, nullptr);
    world.StepSeconds(1);
    EXPECT_EQ(off->transform()->position().x, 0);
    EXPECT_TRUE(off->IsStandingStill());
    EXPECT_EQ(lost->transform()->position().z, 5);
}

TEST_F(SteeringAgentTest, AgentsChasingOneTargetKeepTheirRadiiApart) {
    target->SetPosition({0, 0, 10});
    // They start 0.4 apart although their radii add up to 1.0, so they must be pushed apart while
    // both head for the same point. The check accepts 0.8, measured on the ground plane only.
    pw::SteeringAgent* a = Agent({-0.2f, 0, 0}, target);
    pw::SteeringAgent* b = Agent({0.2f, 0, 0}, target);
    world.StepSeconds(5);
    Vec3 d = a->transform()->position() - b->transform()->position();
    EXPECT_GT(std::sqrt(d.x * d.x + d.z * d.z), 0.8f);
}

}  // namespace
