// The animator: parameter-driven transitions, triggers, Play by name, clip events and poses.
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

// A racer-like controller: "stage" picks the state from any state, "slide_stage" blends the
// slide, "Kick" fires a one-shot.
std::shared_ptr<AnimatorController> RacerController(std::shared_ptr<AnimationClip> run = Clip("Run", 1, true)) {
    // The states added here are joined by transitions that name them, and Idle comes first, which
    // makes it the state an animator starts in.
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("stage", AnimatorParameterType::Int)
        .AddParameter("slide_stage", AnimatorParameterType::Float)
        .AddParameter("Kick", AnimatorParameterType::Trigger);
    c->AddState("Idle", Clip("Idle", 2, true))
        .AddState("Run", std::move(run))
        .AddState("Slide", Clip("Slide", 1, true))
        .AddState("SlideFast", Clip("SlideFast", 1, true))
        .AddState("Kick", Clip("Kick", 0.5f, false));
    // The parameter is an Int but the condition stores its threshold as a float, hence the cast. A
    // stage that matches none of the three, such as 9, leaves the current state alone.
    for (auto [to, stage] : {std::pair{"Idle", 0}, {"Run", 1}, {"Slide", 2}})
        c->AddAnyStateTransition(to).conditions = {{AnimatorConditionMode::Equals, "stage", float(stage)}};
    c->AddTransition("Slide", "SlideFast").conditions = {{AnimatorConditionMode::Greater, "slide_stage", 0.5f}};
    c->AddTransition("SlideFast", "Slide").conditions = {{AnimatorConditionMode::Less, "slide_stage", 0.5f}};
    c->AddAnyStateTransition("Kick").conditions = {{AnimatorConditionMode::If, "Kick", 0}};
    // The reference is to the transition held by the controller, so filling it in here changes the
    // controller itself. Exit time is a fraction of the clip: 1 means the full 0.5 s of Kick.
    auto& back = c->AddTransition("Kick", "Idle");
    back.hasExitTime = true;
    back.exitTime = 1;
    return c;
}

// A game object in the test world with an animator already running the controller. It holds plain
// pointers and owns neither, so it can be returned by value but must not be used once the object
// is destroyed.
struct Model {
    explicit Model(pwtest::TestWorld& w, std::shared_ptr<AnimatorController> c = RacerController()) {
        go = w.Create("Racer");
        animator = go->AddComponent<Animator>();
        // Enters the starting state at once, which is why a test can read Idle before the first
        // step.
        animator->SetController(std::move(c));
    }
    std::string_view state() const { return animator->GetCurrentAnimatorStateInfo().name; }
    GameObject* go;
    Animator* animator;
};

TEST(Animator, IntParameterStagePicksTheState) {
    pwtest::TestWorld w;
    Model m(w);
    EXPECT_EQ(m.state(), "Idle");
    m.animator->SetInteger("stage", 1);
    w.Step();
    EXPECT_EQ(m.state(), "Run");
    w.Step(30);
    EXPECT_EQ(m.state(), "Run");  // an any-state transition does not restart its own state
    // About half of the 1 s clip has gone by. Had the stage transition fired again on every frame,
    // the time would have stayed near 0.
    EXPECT_GT(m.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
    m.animator->SetInteger("stage", 2);
    w.Step();
    EXPECT_EQ(m.state(), "Slide");
}

TEST(Animator, FloatSlideStageSwitchesBetweenSlides) {
    pwtest::TestWorld w;
    Model m(w);
    // Slide has to be reached first, because the transition to SlideFast leaves from that state
    // and not from any state.
    m.animator->SetInteger("stage", 2);
    w.Step();
    m.animator->SetFloat("slide_stage", 0.8f);
    w.Step();
    EXPECT_EQ(m.state(), "SlideFast");
    m.animator->SetFloat("slide_stage", 0.2f);
    w.Step();
    EXPECT_EQ(m.state(), "Slide");
    EXPECT_FLOAT_EQ(m.animator->GetFloat("slide_stage"), 0.2f);
}

TEST(Animator, ATriggerIsConsumedByOneTransition) {
    pwtest::TestWorld w;
    Model m(w);
    m.animator->SetTrigger("Kick");
    w.Step();
    EXPECT_EQ(m.state(), "Kick");
    w.StepSeconds(0.6);  // the clip ends, exit time returns to Idle
    EXPECT_EQ(m.state(), "Idle");
    w.Step(5);
    EXPECT_EQ(m.state(), "Idle");  // the trigger did not fire twice

    m.animator->SetTrigger("Kick");
    // Cancelled before a step could see it, so no transition takes place.
    m.animator->ResetTrigger("Kick");
    w.Step();
    EXPECT_EQ(m.state(), "Idle");
}

TEST(Animator, ExitTimeWaitsForTheEndOfTheClip) {
    pwtest::TestWorld w;
    Model m(w);
    // At stage 0 the any-state transition to Idle could end Kick early; with 9 the exit time is
    // the one way back.
    m.animator->SetInteger("stage", 9);  // no stage state claims the animator
    m.animator->Play("Kick");
    // 0.45 s of the 0.5 s clip is 0.9, still short of the exit time; the next 0.1 s carries it
    // past the end.
    w.StepSeconds(0.45);
    EXPECT_EQ(m.state(), "Kick");
    EXPECT_NEAR(m.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.9f, 0.05f);
    w.StepSeconds(0.1);
    EXPECT_EQ(m.state(), "Idle");
}

TEST(Animator, PlayJumpsByNameAndAnUnknownNameChangesNothing) {
    pwtest::TestWorld w;
    Model m(w);
    // Takes effect without a step. The second argument is the starting point as a fraction of the
    // clip.
    m.animator->Play("Slide", 0.5f);
    EXPECT_EQ(m.state(), "Slide");
    EXPECT_FLOAT_EQ(m.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(m.animator->GetCurrentAnimatorStateInfo().length, 1.0f);
    m.animator->Play("Dance");
    EXPECT_EQ(m.state(), "Slide");
    EXPECT_TRUE(w.log.Contains("no state named 'Dance'"));
    EXPECT_EQ(w.log.lines.back().first, LogLevel::Error);
}

TEST(Animator, UnknownParametersWarnOnceAndReadAsZero) {
    pwtest::TestWorld w;
    Model m(w);
    m.animator->SetInteger("speed", 3);
    // A second write to the same unknown name, to show that the warning is not repeated.
    m.animator->SetInteger("speed", 4);
    EXPECT_EQ(m.animator->GetInteger("speed"), 0);
    EXPECT_EQ(w.log.Count("parameter 'speed'"), 1);
    m.animator->SetFloat("stage", 1);  // wrong type
    EXPECT_EQ(m.animator->GetInteger("stage"), 0);
}

// Notes the game time of each Kick event. It looks up the animator in Awake, so it must be added
// to an object that already has one.
struct Receiver : Component {
    std::vector<double> kicks;
    void Awake() override {
        GetComponent<Animator>()->RegisterEvent("Kick", this, [this] { kicks.push_back(Time::time()); });
    }
};

// Run clip of 1 s with an event at 0.25 s.
Model EventModel(pwtest::TestWorld& w) {
    auto run = Clip("Run", 1, true);
    run->AddEvent(0.25f, "Kick");
    Model m(w, RacerController(run));
    // Keeps the animator in Run: with stage left at 0 the any-state transition to Idle would take
    // it away again.
    m.animator->SetInteger("stage", 1);
    m.animator->Play("Run");
    return m;
}

TEST(Animator, ClipEventsFireOncePerLoopAtTheirTime) {
    pwtest::TestWorld w;
    Model m = EventModel(w);
    auto* r = m.go->AddComponent<Receiver>();
    // Long enough for the events at 0.25, 1.25 and 2.25 s but not for the one at 3.25 s. An event
    // fires in the frame that passes it, so its recorded time may be off by one frame.
    w.StepSeconds(3.1);
    ASSERT_EQ(r->kicks.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(r->kicks[i], 0.25 + double(i), 1.0 / 60 + 1e-6);
}

TEST(Animator, ABigDeltaFiresEveryPassItSpans) {
    pwtest::TestWorld w;
    Model m = EventModel(w);
    auto* r = m.go->AddComponent<Receiver>();
    w.runtime().animation().Update(3.5f, 3.5f);  // one huge step: passes at 0.25, 1.25, 2.25, 3.25
    EXPECT_EQ(r->kicks.size(), 4u);
    w.runtime().animation().Update(0.5f, 0.5f);  // 3.5 -> 4.0: no event inside
    EXPECT_EQ(r->kicks.size(), 4u);
    // The end of the span counts as inside it. The times are exact binary fractions, so 4.25 is
    // met without rounding.
    w.runtime().animation().Update(0.25f, 0.25f);  // ends exactly at 4.25
    EXPECT_EQ(r->kicks.size(), 5u);
}

TEST(Animator, EventsStopOnceTheModelIsDestroyed) {
    pwtest::TestWorld w;
    Model m = EventModel(w);
    int calls = 0;
    // Turns empty when the object is destroyed, unlike the plain pointer in the model.
    Ref<GameObject> go = m.go;
    m.animator->RegisterEvent("Kick", m.animator, [&] { ++calls; });
    w.StepSeconds(0.5);
    EXPECT_EQ(calls, 1);
    // Destruction is only requested here and carried out later. The update that follows runs from
    // about 0.5 to 1.5 s, past the event at 1.25 s, so a call would show up if the request were
    // ignored.
    Object::Destroy(m.go);
    w.runtime().animation().Update(1.0f, 1.0f);  // destroy requested: no more events
    w.StepSeconds(2);
    EXPECT_FALSE(go);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.runtime().animation().animatorCount(), 0u);
}

TEST(Animator, AHandlerThatDestroysTheModelEndsTheFrameSafely) {
    pwtest::TestWorld w;
    auto run = Clip("Run", 0.1f, true);
    run->AddEvent(0.05f, "Kick");
    Model m(w, RacerController(run));
    m.animator->SetInteger("stage", 1);
    m.animator->Play("Run");
    int calls = 0;
    // Destroys the animator while it is still going through its events. The counter is raised
    // first, because the handler's own captures may go with the animator; after the call nothing
    // captured is touched.
    m.animator->RegisterEvent("Kick", m.animator, [&, go = m.go] {
        ++calls;
        Object::DestroyImmediate(go);
    });
    w.runtime().animation().Update(1.0f, 1.0f);  // ten passes, but the first one kills it
    EXPECT_EQ(calls, 1);
}

TEST(Animator, EventsOfAnOwnerThatDiedAreSkipped) {
    pwtest::TestWorld w;
    Model m = EventModel(w);
    GameObject* other = w.Create("listener");
    auto* r = other->AddComponent<Component>();
    int calls = 0;
    m.animator->RegisterEvent("Kick", r, [&] { ++calls; });
    // The animator keeps its registration for a listener that is already gone: the event must not
    // reach the callback, and the log names the event instead.
    Object::DestroyImmediate(other);
    w.StepSeconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(w.log.Contains("clip event 'Kick'"));
}

TEST(Animator, UnscaledAnimatorsIgnoreTheTimeScale) {
    pwtest::TestWorld w;
    Model scaled(w), unscaled(w);
    unscaled.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    scaled.animator->SetInteger("stage", 1);
    unscaled.animator->SetInteger("stage", 1);
    Time::SetTimeScale(0.5f);
    w.StepSeconds(0.5);
    // Half a second at half speed is 0.25 s of the 1 s clip; the unscaled animator covers the full
    // 0.5 s.
    EXPECT_NEAR(scaled.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 0.02f);
    EXPECT_NEAR(unscaled.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 0.02f);
}

TEST(Animator, ClipsPoseNamedBonesAndCrossFadesBlendThem) {
    pwtest::TestWorld w;
    auto swing = Clip("Swing", 1, true);
    swing->pose = [](float t, PoseTarget& p) { p.SetLocalPosition("ArmL", {0, t, 0}); };
    auto hold = Clip("Hold", 1, true);
    hold->pose = [](float, PoseTarget& p) { p.SetLocalPosition("ArmL", {0, 0, 2}); };
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("hold", AnimatorParameterType::Bool);
    c->AddState("Swing", swing).AddState("Hold", hold);
    auto& t = c->AddTransition("Swing", "Hold");
    t.conditions = {{AnimatorConditionMode::If, "hold", 0}};
    t.duration = 0.5f;

    GameObject* root = w.Create("Model");
    GameObject* body = w.Create("Body", root->transform());
    // Two levels below the animator, so bones are found by name among all descendants and not just
    // the children. It has to exist before the controller is set, when the names are looked up.
    GameObject* arm = w.Create("ArmL", body->transform());
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(c);
    w.runtime().animation().Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 0.5f);

    animator->SetBool("hold", true);
    // Swing plays on during the fade and reaches 0.75. At 0.25 of a 0.5 fade both clips weigh
    // half: y is 0.75 / 2 = 0.375 and z is 2 / 2 = 1.
    w.runtime().animation().Update(0.25f, 0.25f);  // halfway through the fade
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(arm->transform()->localPosition().y, 0.375f, 1e-4);  // 0.75 blended halfway to 0
    EXPECT_NEAR(arm->transform()->localPosition().z, 1.0f, 1e-4);
    // Brings the fade to 0.55, past its duration of 0.5, so Hold alone poses the arm.
    w.runtime().animation().Update(0.3f, 0.3f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Hold");
    EXPECT_NEAR(arm->transform()->localPosition().z, 2.0f, 1e-4);
}

// Bones are looked up when the controller is set, but a bone's rest pose is where it stands when
// a clip first poses it, so a clip releasing it puts it back there.
TEST(Animator, ABoneFirstPosedLateRestsWhereItStoodThen) {
    pwtest::TestWorld w;
    auto still = Clip("Still", 1, true);
    still->pose = [](float, PoseTarget& p) { p.SetLocalPosition("Head", {0, 2, 0}); };
    auto wave = Clip("Wave", 1, true);
    wave->pose = [](float, PoseTarget& p) { p.SetLocalPosition("Arm", {0, 1, 0}); };
    auto c = std::make_shared<AnimatorController>();
    // Still is added first and so plays first, which leaves the arm unposed during the first
    // update.
    c->AddState("Still", still).AddState("Wave", wave);
    GameObject* root = w.Create("Model");
    w.Create("Head", root->transform());
    GameObject* arm = w.Create("Arm", root->transform());
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(c);
    w.runtime().animation().Update(0.1f, 0.1f);
    arm->transform()->SetLocalPosition({0, 5, 0});  // moved by game code before any clip posed it
    animator->Play("Wave");
    w.runtime().animation().Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 1);
    animator->Play("Still");
    w.runtime().animation().Update(0.1f, 0.1f);
    // Back at 5, where Wave found it; 0 would be its place when the controller was set, and 1 the
    // pose Wave left behind.
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 5);
}

// A run with no renderer: an animator whose bones only show skips the pose, but its states,
// timing and events are those of a drawn run; one whose bones the game reads still poses.
TEST(Animator, WithNothingDrawnOnlyTheDrawnOnlyPoseIsSkipped) {
    // Switches drawing off for the scope and back on at its end, however the test is left. The
    // flag lies in shared state, and later tests expect it to be on.
    struct NothingDrawn {
        NothingDrawn() { RenderWorld::Current().drawn = false; }
        ~NothingDrawn() { RenderWorld::Current().drawn = true; }
    } headless;
    for (bool onlyDrawn : {true, false}) {
        pwtest::TestWorld w;
        auto run = Clip("Run", 1, true);
        run->AddEvent(0.25f, "Kick");
        run->pose = [](float t, PoseTarget& p) { p.SetLocalPosition("Arm", {0, 1 + t, 0}); };
        Model m(w, RacerController(run));
        GameObject* arm = w.Create("Arm", m.go->transform());
        // The arm was created after the model set its controller, so the bone names have to be
        // looked up again.
        m.animator->Rebind();
        m.animator->poseOnlyDrawn = onlyDrawn;
        auto* r = m.go->AddComponent<Receiver>();
        m.animator->SetInteger("stage", 1);
        w.StepSeconds(2.1);
        EXPECT_EQ(m.state(), "Run") << onlyDrawn;
        // In 2.1 s the events at 0.25 and 1.25 s have passed, whether or not the pose is skipped.
        EXPECT_EQ(r->kicks.size(), 2u) << onlyDrawn;
        // The clip puts the arm at 1 or higher even at its very start, so a height of 0 means that
        // it was not posed.
        EXPECT_EQ(arm->transform()->localPosition().y > 0, !onlyDrawn);
    }
}

}  // namespace
