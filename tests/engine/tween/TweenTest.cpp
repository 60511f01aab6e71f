// Tweens on transforms and values: exact landing, eases, delays, loops, time scale,
// speed-based and oriented paths, rotations past 360°, look-at, jumps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

// Steps a test world in fixed frames, sixty to the second, and checks where a tweened transform or
// value stands after a known number of them. A tween gets its target, end and settings through a
// chained call, then moves only as the world is stepped, so nothing changes between two
// assertions. End positions and scales are compared with exact equality, while values in flight
// get a tolerance. Step counts often stop one frame short of the end, so that finishing early
// fails as surely as finishing late.
constexpr float kEps = 1e-4f;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Takes the heading from the forward vector: 0° is +z, 90° is +x, and pitch has no influence.
// atan2 keeps the result within ±180°, so a caller that follows a longer turn has to undo the wrap
// itself.
float Yaw(const Transform* t) {
    Vec3 f = t->forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

// The world must stay declared before the target, because members are initialised in declaration
// order and the target is created in that world. GoogleTest builds a new fixture for each test, so
// the counters start at zero.
struct TweenFixture : ::testing::Test {
    pwtest::TestWorld w;
    Transform* t = w.Create("target")->transform();
    int completed = 0, killed = 0;
    std::vector<std::string> order;
};

}  // namespace

TEST_F(TweenFixture, MoveLandsExactlyOnItsEndAtItsDurationAndCompletesOnce) {
    const Vec3 end{1.1f, 2.3f, -3.7f};
    // These decimals have no exact binary form, so start + (end - start) can miss the end by a
    // rounding error. The equality check below therefore needs the tween to write the end value
    // itself.
    t->SetPosition({0.7f, -0.2f, 0.1f});
    TweenHandle h = Tweens::Move(t, end, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    w.Step(59);
    EXPECT_NE(t->position(), end);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsActive());
    w.Step(1);
    EXPECT_EQ(t->position(), end);
    EXPECT_EQ(completed, 1);
    // The kill callback also runs when a tween finishes by itself, not only when it is stopped
    // from outside.
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(h.IsActive());
    w.Step(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuadAndSetEaseReplacesIt) {
    Transform* linear = w.Create("linear")->transform();
    Tweens::Move(t, {10, 0, 0}, 1.0f);
    Tweens::Move(linear, {10, 0, 0}, 1.0f).SetEase(EaseType::Linear);
    // Half the duration: out-quad gives 1 - (1 - 0.5)² = 0.75 of the way, so 7.5 of 10, where
    // linear gives 5.
    w.Step(30);
    EXPECT_NEAR(t->position().x, 7.5f, kEps);
    EXPECT_NEAR(linear->position().x, 5.0f, kEps);
}

TEST_F(TweenFixture, DelayHoldsTheTweenBeforeItStarts) {
    int started = 0;
    Tweens::Move(t, {6, 0, 0}, 1.0f).SetEase(EaseType::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    // The 0.5 s delay is 30 frames, so after 29 neither the position nor the start callback may
    // have moved on.
    w.Step(29);
    EXPECT_EQ(t->position(), Vec3(0, 0, 0));
    EXPECT_EQ(started, 0);
    w.Step(31);  // 1.0 s: half-way
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(t->position().x, 3.0f, kEps);
    // Frame 90 is 1.5 s, the delay plus the full duration; the delay is added to the duration, not
    // taken out of it.
    w.Step(30);
    EXPECT_EQ(t->position(), Vec3(6, 0, 0));
}

struct LoopCase {
    const char* name;
    LoopType type;
    float atOneAndAHalf;  // x after 1.5 s of 1 s loops from 0 to 2
    float atEnd;          // x after both loops
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, TwoLoopsPlayAsTheirTypeSaysAndCompleteOnceAtTheEnd) {
    const LoopCase& c = GetParam();
    // This suite does not derive from TweenFixture, so it makes its own world and counter.
    pwtest::TestWorld w;
    Transform* t = w.Create("t")->transform();
    int completed = 0;
    Tweens::Move(t, {2, 0, 0}, 1.0f).SetEase(EaseType::Linear).SetLoops(2, c.type).OnComplete([&] { ++completed; });
    // Frame 90 is half-way through the second loop. Completion belongs to the whole set of loops,
    // so the end of the first one must not report it.
    w.Step(90);
    EXPECT_NEAR(t->position().x, c.atOneAndAHalf, kEps);
    EXPECT_EQ(completed, 0);
    w.Step(30);
    EXPECT_EQ(t->position().x, c.atEnd);
    EXPECT_EQ(completed, 1);
}

// In the second loop Restart runs 0 to 2 again, Yoyo runs 2 back to 0, and Incremental runs on
// from 2 to 4. Restart and Yoyo both stand at 1 half-way, so only the end value tells them apart.
INSTANTIATE_TEST_SUITE_P(Tween, TweenLoops,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 1.0f, 2.0f},
                                           LoopCase{"Yoyo", LoopType::Yoyo, 1.0f, 0.0f},
                                           LoopCase{"Incremental", LoopType::Incremental, 3.0f, 4.0f}),
                         [](const ::testing::TestParamInfo<LoopCase>& p) { return std::string(p.param.name); });

TEST_F(TweenFixture, EndlessLoopsNeverComplete) {
    TweenHandle h =
        Tweens::Move(t, {4, 0, 0}, 1.0f).SetEase(EaseType::Linear).SetLoops(-1).OnComplete([&] { ++completed; });
    w.Step(615);  // 10.25 s
    // Ten loops have passed and the eleventh is a quarter done: 4 × 0.25 = 1. The wider tolerance
    // leaves room for rounding summed over 615 steps.
    EXPECT_NEAR(t->position().x, 1.0f, 1e-3f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsPlaying());
    h.Complete();  // finishes the loop in progress
    EXPECT_EQ(t->position().x, 4.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, IgnoringTimeScaleFollowsRealTimeWhileTheScaleStretchesTheOthers) {
    Transform* real = w.Create("real")->transform();
    // At half scale, 60 frames are one real second but only 0.5 s of scaled time. SetUpdate(true)
    // puts a tween on real time, so one finishes while the other is half-way.
    w.runtime().SetTimeScale(0.5f);
    Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(EaseType::Linear);
    Tweens::Move(real, {1, 0, 0}, 1.0f).SetEase(EaseType::Linear).SetUpdate(true);
    w.Step(60);
    EXPECT_EQ(real->position().x, 1.0f);
    EXPECT_NEAR(t->position().x, 0.5f, kEps);
    w.Step(60);
    EXPECT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenFixture, RelativeAndPerAxisMovesLeaveTheOtherAxesAlone) {
    t->SetPosition({2, 1, 0});
    // Relative adds the given vector to the start: (2, 1, 0) + (1, 0, 0) = (3, 1, 0).
    Tweens::Move(t, {1, 0, 0}, 0.5f).SetRelative();
    w.Step(30);
    EXPECT_EQ(t->position(), Vec3(3, 1, 0));
    Tweens::MoveY(t, 5, 1.0f);
    w.Step(30);
    // Written half-way through the tween: MoveY may write y only, and must not put back the x and
    // z it found when it started.
    t->SetPosition({-8, t->position().y, 9});  // someone else moves x and z meanwhile
    w.Step(30);
    EXPECT_EQ(t->position(), Vec3(-8, 5, 9));
}

TEST_F(TweenFixture, ScaleAndValueTweensLandExactly) {
    float alpha = 1.0f;
    Tweens::Scale(t, 1.35f, 0.5f);
    // This tween has no target object; it reads and writes alpha through the two lambdas. They
    // capture by reference, so alpha has to outlive the tween. At 0.3 s it is over after 18
    // frames, well before the check.
    Tweens::To(nullptr, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3f).SetEase(EaseType::Linear);
    w.Step(30);
    EXPECT_EQ(t->localScale(), Vec3(1.35f, 1.35f, 1.35f));
    EXPECT_EQ(alpha, 0.0f);
    Tweens::ScaleX(t, 0.65f, 0.25f);
    w.Step(15);
    EXPECT_EQ(t->localScale(), Vec3(0.65f, 1.35f, 1.35f));
}

TEST_F(TweenFixture, SpeedBasedMoveTakesDistanceOverSpeed) {
    // SetSpeedBased turns the 5 from seconds into units a second: 10 units at speed 5 take 2 s, or
    // 120 frames. Completion is checked at frames 119 and 120.
    TweenHandle h = Tweens::Move(t, {0, 0, 10}, 5.0f).SetSpeedBased().OnComplete([&] { ++completed; });
    w.Step(1);
    EXPECT_NEAR(h.Duration(), 2.0f, kEps);
    w.Step(118);
    EXPECT_EQ(completed, 0);
    w.Step(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, SpeedBasedCatmullRomPathTakesLengthOverSpeedAndEndsOnItsLastPoint) {
    // Collinear points: the curve is the line, so its length is known (10).
    const std::vector<Vec3> points{{0, 0, 0}, {0, 0, 4}, {0, 0, 10}};
    TweenHandle h = Tweens::Path(t, points, 4.0f, PathType::CatmullRom)
                        .SetSpeedBased()
                        .SetEase(EaseType::Linear)
                        .OnComplete([&] { ++completed; });
    w.Step(75);  // 1.25 s: half the length at constant speed
    EXPECT_NEAR(h.Duration(), 2.5f, 1e-3f);
    EXPECT_NEAR(t->position().z, 5.0f, 0.01f);  // 10 samples a segment: close, not exact
    // Length 10 at speed 4 takes 2.5 s, or 150 frames; this stops at frame 149.
    w.Step(74);
    EXPECT_EQ(completed, 0);
    w.Step(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->position(), Vec3(0, 0, 10));
}

TEST_F(TweenFixture, TimedPathStartsWhereTheTargetStandsAndEndsOnItsLastPoint) {
    t->SetPosition({1, 0, 0});
    const Vec3 last{-3.3f, 2.2f, 8.1f};
    Tweens::Path(t, {{3, 1, 2}, {0, 4, 5}, last}, 1.0f, PathType::CatmullRom).SetEase(EaseType::InQuad);
    // One frame of in-quad covers (1/60)², about 0.0003 of the way, so the target must still be
    // next to its start. Beginning at the first listed point instead would put it 3 units away.
    w.Step(1);
    EXPECT_LT(Vec3::Distance(t->position(), {1, 0, 0}), 0.05f);
    w.Step(59);
    EXPECT_EQ(t->position(), last);
}

TEST_F(TweenFixture, PathOrientationFacesAlongThePathAndYawLockKeepsPitchZero) {
    Transform* locked = w.Create("locked")->transform();
    // Along +x: yaw 90°.
    Tweens::Path(t, {{0, 0, 0}, {10, 0, 0}}, 1.0f).SetOrientToPath();
    w.Step(10);
    EXPECT_NEAR(Yaw(t), 90.0f, 0.01f);
    // A climb forward: free orientation pitches up, the yaw-only lock stays level.
    Transform* free = w.Create("free")->transform();
    // The climb rises 5 over 10, so a free forward has y = 5 / √125, about 0.447. The locked one
    // keeps only the horizontal part of the direction, which is +z.
    Tweens::Path(free, {{0, 0, 0}, {0, 5, 10}}, 1.0f).SetOrientToPath();
    Tweens::Path(locked, {{0, 0, 0}, {0, 5, 10}}, 1.0f).SetOrientToPath(AxisConstraint::Y);
    w.Step(10);
    EXPECT_GT(free->forward().y, 0.4f);
    EXPECT_NEAR(locked->forward().y, 0.0f, 1e-5f);
    EXPECT_NEAR(locked->eulerAngles().x, 0.0f, 1e-3f);
    ExpectNear(locked->forward(), {0, 0, 1});
}

TEST_F(TweenFixture, YoyoPathFacesWhereItGoesOnTheWayBack) {
    Tweens::Path(t, {{0, 0, 0}, {10, 0, 0}}, 1.0f).SetOrientToPath(AxisConstraint::Y).SetLoops(2, LoopType::Yoyo);
    w.Step(30);
    EXPECT_NEAR(Yaw(t), 90.0f, 0.01f);
    // Frame 90 is half-way along the return leg. The heading has to follow the direction of
    // travel, so it turns from 90° to -90°.
    w.Step(60);
    EXPECT_NEAR(Yaw(t), -90.0f, 0.01f);
}

TEST_F(TweenFixture, RotateBeyond360TurnsEveryDegreeOfTheWay) {
    // FastBeyond360 keeps the full angle instead of reducing it to the nearest equal pose: 720° in
    // 120 frames is 6° a frame.
    Tweens::Rotate(t, {0, 720, 0}, 2.0f, RotateMode::FastBeyond360).SetEase(EaseType::Linear);
    float turned = 0, previous = Yaw(t);
    for (int i = 0; i < 120; ++i) {
        w.Step(1);
        float d = Yaw(t) - previous;
        // Undoes the wrap at ±180°: from 177° to -177° d is -354, and adding 360 gives the true
        // 6°. This holds while a single frame turns less than 180°.
        turned += d > 180 ? d - 360 : (d < -180 ? d + 360 : d);
        previous = Yaw(t);
        if (i == 14) {
            EXPECT_NEAR(Yaw(t), 90.0f, 0.01f);  // 0.25 s: an eighth of 720°
        }
    }
    EXPECT_NEAR(turned, 720.0f, 0.01f);
    // Two whole turns end in the starting pose, so this alone could not tell a full spin from
    // none; the sum above does.
    EXPECT_NEAR(QuatAngle(t->rotation(), QuatIdentity()), 0.0f, 0.01f);
}

TEST_F(TweenFixture, FastRotationTakesTheShortWayAndAxisAddSpinsWithoutEnd) {
    // 270° is the same pose as -90°, and the default mode goes there directly, passing -45°
    // half-way.
    Tweens::Rotate(t, {0, 270, 0}, 1.0f).SetEase(EaseType::Linear);
    w.Step(30);
    EXPECT_NEAR(Yaw(t), -45.0f, 0.01f);
    w.Step(30);
    EXPECT_NEAR(Yaw(t), -90.0f, 0.01f);

    // The ball spin: 360° about the local x axis a second, restarting without end.
    Transform* ball = w.Create("ball")->transform();
    ball->SetLocalEulerAngles({0, 90, 0});
    // The angle is added about the ball's own axis, so its 90° heading stays. A full turn ends in
    // the pose it began with, which makes each restart seamless.
    Tweens::LocalRotate(ball, {360, 0, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(EaseType::Linear).SetLoops(-1);
    w.Step(135);  // 2.25 s: a quarter turn past two full turns
    // Multiplying on the right applies the quarter turn in the ball's local frame, after its
    // starting heading.
    Quat expected = EulerToQuat({0, 90, 0}) * AngleAxis(90, Vec3::Right());
    EXPECT_NEAR(QuatAngle(ball->localRotation(), expected), 0.0f, 0.05f);
}

TEST_F(TweenFixture, LookAtFacesThePointAndTheYawConstraintKeepsItLevel) {
    Transform* level = w.Create("level")->transform();
    Tweens::LookAt(t, {10, 5, 10}, 0.3f);
    Tweens::LookAt(level, {10, 5, 10}, 0.5f, AxisConstraint::Y);
    w.Step(30);
    ExpectNear(t->forward(), Vec3(10, 5, 10).Normalized());
    // On the ground plane the point lies at (10, 10), hence 45°; the height of 5 is left out by
    // the constraint.
    EXPECT_NEAR(Yaw(level), 45.0f, 0.01f);
    EXPECT_NEAR(level->forward().y, 0.0f, 1e-5f);
}

TEST_F(TweenFixture, JumpHopsAndLandsOnItsEnd) {
    Tweens::Jump(t, {4, 0, 0}, 1.0f, 2, 1.0f).SetEase(EaseType::Linear);
    // Two hops in one second take 30 frames each and cover 2 units each, so frame 15 is at x = 1
    // and at full height.
    w.Step(15);  // the top of the first hop
    ExpectNear(t->position(), {1, 1, 0});
    w.Step(15);
    ExpectNear(t->position(), {2, 0, 0});
    w.Step(30);
    EXPECT_EQ(t->position(), Vec3(4, 0, 0));
}

TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
    TweenHandle h = Tweens::Move(t, {1, 0, 0}, 1.0f).SetEase(EaseType::Linear);
    w.Step(30);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    // These 30 frames must not count: after Play the tween still needs its remaining half second.
    // A paused tween stays active, which is why IsActive and IsPlaying differ.
    w.Step(30);
    EXPECT_NEAR(t->position().x, 0.5f, kEps);
    h.Play();
    w.Step(30);
    EXPECT_EQ(t->position().x, 1.0f);
}
