// The racers' animator: procedural clips over the rig's bones (Body, Head, ArmL, ArmR, LegL,
// LegR), one state per "stage" value, and three arm styles of the moving clips picked by
// "slide_stage" (0 swinging, 0.5 balancing wide, 1 pushing the ball).
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/SkinModels.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseTarget.h"

namespace content {

namespace {

using pw::Vec3;
using Pose = pw::AnimationClip::Pose;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHip = 0.45f;  // rest height of the Body bone

// How one skin moves: how far its limbs swing and how quickly it steps.
struct Style {
    float amplitude = 1;
    float cadence = 1;
};

constexpr std::array<Style, kSkinCount> kStyles{{
    {0.8f, 1.25f},  // penguin: short quick waddle
    {0.6f, 0.9f},   // snowman: stiff
    {1.1f, 1.15f},  // fox: lively
    {0.9f, 0.85f},  // bear: heavy
    {1.0f, 1.1f},   // elf
    {0.55f, 1.0f},  // robot: small precise steps
    {1.2f, 0.8f},   // yeti: big slow strides
    {1.0f, 1.05f},  // reindeer
}};

float Wave(float t, float hz) { return std::sin(2 * kPi * hz * t); }

void Legs(pw::PoseTarget& p, float swing) {
    p.SetLocalEulerAngles("LegL", {swing, 0, 0});
    p.SetLocalEulerAngles("LegR", {-swing, 0, 0});
}

void Arms(pw::PoseTarget& p, Vec3 left, Vec3 right) {
    p.SetLocalEulerAngles("ArmL", left);
    p.SetLocalEulerAngles("ArmR", right);
}

// The arms of a moving clip in one of the three styles; `phase` swings them.
void StyledArms(pw::PoseTarget& p, int style, float phase, float amp) {
    switch (style) {
        case 0:
            Arms(p, {-30 * amp * phase, 0, 8}, {30 * amp * phase, 0, -8});
            break;
        case 1:
            Arms(p, {-10 * phase, 0, 65}, {10 * phase, 0, -65});
            break;
        default:
            Arms(p, {-75 + 8 * phase, 0, 12}, {-75 - 8 * phase, 0, -12});
            break;
    }
}

// Running behind a ball of size k (0 small, 1 medium, 2 big): the bigger, the lower the lean
// into it and the slower and shorter the steps.
Pose Run(Style s, int k, int style) {
    const float hz = std::array{2.6f, 2.1f, 1.7f}[size_t(k)] * s.cadence;
    const float lean = std::array{8.0f, 18.0f, 28.0f}[size_t(k)];
    const float legs = std::array{38.0f, 30.0f, 22.0f}[size_t(k)] * s.amplitude;
    return [=](float t, pw::PoseTarget& p) {
        const float phase = Wave(t, hz);
        p.SetLocalPosition("Body", {0, kHip + 0.05f * std::abs(phase) - 0.03f * float(k), 0});
        p.SetLocalEulerAngles("Body", {lean, 4 * phase, 0});
        p.SetLocalEulerAngles("Head", {-lean * 0.6f, 0, 0});
        Legs(p, legs * phase);
        StyledArms(p, style, phase, s.amplitude);
    };
}

Pose Booster(Style s, int style) {
    return [=](float t, pw::PoseTarget& p) {
        const float phase = Wave(t, 3.6f * s.cadence);
        p.SetLocalPosition("Body", {0, kHip + 0.08f * std::abs(phase), 0});
        p.SetLocalEulerAngles("Body", {34, 0, 3 * phase});
        p.SetLocalEulerAngles("Head", {-25, 0, 0});
        Legs(p, 55 * s.amplitude * phase);
        if (style == 0)
            Arms(p, {75, 0, 20}, {75, 0, -20});  // swept back
        else
            StyledArms(p, style, phase, s.amplitude);
    };
}

Pose Idle(Style s) {
    return [=](float t, pw::PoseTarget& p) {
        const float breath = Wave(t, 0.5f);
        p.SetLocalPosition("Body", {0, kHip + 0.015f * breath, 0});
        p.SetLocalScale("Body", {1, 1 + 0.025f * breath, 1});
        p.SetLocalEulerAngles("Head", {0, 12 * Wave(t, 0.25f) * s.amplitude, 0});
        Arms(p, {0, 0, 6 + 3 * breath}, {0, 0, -6 - 3 * breath});
        Legs(p, 0);
    };
}

// Knocked down: falls onto its back over 0.35 s and lies there, limbs spread.
Pose Down() {
    return [](float t, pw::PoseTarget& p) {
        const float f = std::min(1.0f, t / 0.35f);
        p.SetLocalPosition("Body", {0, kHip - 0.2f * f, -0.1f * f});
        p.SetLocalEulerAngles("Body", {-85 * f, 0, 0});
        p.SetLocalEulerAngles("Head", {10 * f, 0, 0});
        Arms(p, {0, 0, 80 * f}, {0, 0, -80 * f});
        p.SetLocalEulerAngles("LegL", {-40 * f, 0, 10 * f});
        p.SetLocalEulerAngles("LegR", {-40 * f, 0, -10 * f});
    };
}

constexpr float kKickLength = 0.9f, kKickHit = 0.4f;

// Winds the right leg back, whips it through the ball at kKickHit, then settles.
Pose Kick() {
    return [](float t, pw::PoseTarget& p) {
        float leg = 0;
        if (t < 0.3f)
            leg = 55 * (t / 0.3f);
        else if (t < kKickHit)
            leg = 55 - 140 * ((t - 0.3f) / (kKickHit - 0.3f));
        else if (t < 0.6f)
            leg = -85;
        else
            leg = -85 * (1 - std::min(1.0f, (t - 0.6f) / 0.25f));
        p.SetLocalEulerAngles("LegR", {leg, 0, 0});
        p.SetLocalEulerAngles("LegL", {0, 0, 0});
        p.SetLocalEulerAngles("Body", {leg > 0 ? 10.0f : -12.0f, 0, 0});
        p.SetLocalPosition("Body", {0, kHip, 0});
        Arms(p, {-20, 0, 55}, {20, 0, -55});
    };
}

// Pushing across ice: a low crouch with the legs skating outwards in turn.
Pose Ice(Style s, int style) {
    return [=](float t, pw::PoseTarget& p) {
        const float phase = Wave(t, 1.2f * s.cadence);
        p.SetLocalPosition("Body", {0, kHip - 0.1f, 0});
        p.SetLocalEulerAngles("Body", {30, 0, 6 * phase});
        p.SetLocalEulerAngles("LegL", {10, 0, std::max(0.0f, 28 * phase)});
        p.SetLocalEulerAngles("LegR", {10, 0, std::min(0.0f, 28 * phase)});
        if (style == 0)
            Arms(p, {60, 0, 15}, {60, 0, -15});
        else
            StyledArms(p, style, phase, s.amplitude);
    };
}

constexpr float kJumpLength = 0.7f;

Pose Jump() {
    return [](float t, pw::PoseTarget& p) {
        const float up = std::sin(kPi * std::min(1.0f, t / kJumpLength));
        p.SetLocalPosition("Body", {0, kHip + 0.6f * up, 0});
        p.SetLocalEulerAngles("Body", {-10 * up, 0, 0});
        p.SetLocalEulerAngles("LegL", {-60 * up, 0, 0});
        p.SetLocalEulerAngles("LegR", {-45 * up, 0, 0});
        Arms(p, {-160 * up, 0, 20}, {-160 * up, 0, -20});
    };
}

// Riding the ray car: seated, legs forward, arms up holding on, rocking with the ride.
Pose Ray() {
    return [](float t, pw::PoseTarget& p) {
        const float rock = Wave(t, 0.8f);
        p.SetLocalPosition("Body", {0, kHip - 0.2f, 0});
        p.SetLocalEulerAngles("Body", {-8, 0, 6 * rock});
        p.SetLocalEulerAngles("LegL", {-85, 0, 0});
        p.SetLocalEulerAngles("LegR", {-85, 0, 0});
        Arms(p, {-150, 0, 10}, {-150, 0, -10});
    };
}

// The winner's pose: hopping with both arms up, waving.
Pose Winner(Style s) {
    return [=](float t, pw::PoseTarget& p) {
        const float hop = std::abs(Wave(t, 1.25f));
        const float wave = Wave(t, 2.5f);
        p.SetLocalPosition("Body", {0, kHip + 0.25f * hop * s.amplitude, 0});
        p.SetLocalEulerAngles("Body", {-6, 0, 0});
        p.SetLocalEulerAngles("Head", {-12, 0, 8 * wave});
        Arms(p, {-170, 0, 25 + 20 * wave}, {-170, 0, -25 + 20 * wave});
        Legs(p, 15 * hop);
    };
}

using Controller = pw::AnimatorController;
constexpr float kBlend = 0.1f;

void AddState(Controller& c, const std::string& name, float length, bool loop, Pose pose) {
    c.AddState(name, std::make_shared<pw::AnimationClip>(name, length, loop, std::move(pose)));
}

void When(Controller& c, const std::string& state, int stage) {
    auto& t = c.AddAnyStateTransition(state);
    t.conditions.push_back({pw::AnimatorConditionMode::Equals, "stage", float(stage)});
    t.duration = kBlend;
}

// A moving clip in its three styles, each entered by "stage" and its "slide_stage".
template <class Make>
void AddStyled(Controller& c, const std::string& name, int stage, float length, Make make) {
    for (int style = 0; style < 3; ++style) {
        const std::string state = name + "_" + std::to_string(style);
        AddState(c, state, length, true, make(style));
        auto& t = c.AddAnyStateTransition(state);
        t.conditions.push_back({pw::AnimatorConditionMode::Equals, "stage", float(stage)});
        t.conditions.push_back({pw::AnimatorConditionMode::Equals, "slide_stage", 0.5f * float(style)});
        t.duration = kBlend;
    }
}

std::shared_ptr<const Controller> Build(Style s) {
    auto c = std::make_shared<Controller>();
    c->AddParameter("stage", pw::AnimatorParameterType::Int);
    c->AddParameter("slide_stage", pw::AnimatorParameterType::Float);
    AddState(*c, "Idle", 4, true, Idle(s));
    c->defaultState = "Idle";
    When(*c, "Idle", 0);
    When(*c, "Idle", -1);  // the reset after a one-shot clip
    for (int k = 0; k < 3; ++k)
        AddStyled(*c, "Run" + std::to_string(k), k + 1, 4, [&](int style) { return Run(s, k, style); });
    AddState(*c, "Down", 0.35f, false, Down());
    When(*c, "Down", 5);
    auto kick = std::make_shared<pw::AnimationClip>("Kick", kKickLength, false, Kick());
    kick->AddEvent(kKickHit, "Event_Kick");
    kick->AddEvent(kKickLength - 0.02f, "None");
    c->AddState("Kick", kick);
    When(*c, "Kick", 6);
    AddStyled(*c, "Ice", 7, 5, [&](int style) { return Ice(s, style); });
    auto jump = std::make_shared<pw::AnimationClip>("Jump", kJumpLength, false, Jump());
    jump->AddEvent(kJumpLength - 0.02f, "None");
    c->AddState("Jump", jump);
    When(*c, "Jump", 8);
    AddState(*c, "Ray", 5, true, Ray());
    When(*c, "Ray", 9);
    AddState(*c, "Winner", 3.2f, true, Winner(s));
    When(*c, "Winner", 11);
    AddStyled(*c, "Booster", 12, 5, [&](int style) { return Booster(s, style); });
    return c;
}

}  // namespace

std::shared_ptr<const pw::AnimatorController> SkinAnimator(int id) {
    static const std::array<std::shared_ptr<const Controller>, kSkinCount> controllers = [] {
        std::array<std::shared_ptr<const Controller>, kSkinCount> all;
        for (int i = 0; i < kSkinCount; ++i) all[size_t(i)] = Build(kStyles[size_t(i)]);
        return all;
    }();
    return controllers[size_t(((id % kSkinCount) + kSkinCount) % kSkinCount)];
}

}  // namespace content
