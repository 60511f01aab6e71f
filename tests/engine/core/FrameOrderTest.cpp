// The frame runs its stages in one fixed order, with physics at 0.02 s of game time.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/loop/FrontEnd.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

struct Hooks : Component {
    std::vector<std::string>* out;
    explicit Hooks(std::vector<std::string>* o) : out(o) {}
    void FixedUpdate() override { out->push_back("FixedUpdate"); }
    void Update() override { out->push_back("Update"); }
    void LateUpdate() override { out->push_back("LateUpdate"); }
    void OnDestroy() override { out->push_back("Destroy"); }
};

// Moves through three kinds of wait and leaves a mark after each. It logs nothing when started,
// because the first wait comes first. The last line asks for the destruction from the end-of-frame
// stage, which shows that such a late request is still carried out in the same frame.
Sequence Waits(std::vector<std::string>& out) {
    co_await WaitForFixedUpdate{};
    out.push_back("after-physics-step");
    co_await NextFrame{};
    out.push_back("sequences");
    co_await WaitForEndOfFrame{};
    out.push_back("end-of-frame");
    Object::Destroy(Runtime::Current()->Find("hooks"));
}

struct FakeFrontEnd : FrontEnd {
    std::vector<std::string>* out;
    explicit FakeFrontEnd(std::vector<std::string>* o) : out(o) {}
    void PollInput() override { out->push_back("input"); }
    void Render() override { out->push_back("render"); }
};

// Two Hooks sit on one object, so each hook appears twice in a row and a stage must finish for
// both before the next begins. The list is declared before the world so that it outlives it.
TEST(FrameOrder, StagesRunInTheWrittenOrder) {
    std::vector<std::string> out;
    pwtest::TestWorld w;
    FakeFrontEnd fe(&out);
    w.runtime().SetFrontEnd(&fe);
    GameObject* go = w.Create("hooks");
    go->AddComponent<Hooks>(&out);
    go->AddComponent<Hooks>(&out)->StartCoroutine(Waits(out));
    // 0.02 s of game time: one physics step this frame.
    w.Step(1, 0.02);
    // With no game time there is no physics step, so FixedUpdate is missing from the second frame.
    // The next-frame wait began during the first frame's physics and resumes only here, between
    // Update and LateUpdate.
    w.Step(1, 0.0);
    w.runtime().SetFrontEnd(nullptr);
    std::vector<std::string> expected = {
        "input", "FixedUpdate", "FixedUpdate", "after-physics-step", "Update", "Update", "LateUpdate", "LateUpdate", "render",
        "input", "Update", "Update", "sequences", "LateUpdate", "LateUpdate", "render", "end-of-frame", "Destroy", "Destroy"};
    EXPECT_EQ(out, expected);
}

struct StepCounter : Component {
    int steps = 0;
    float dt = 0;
    void FixedUpdate() override {
        ++steps;
        // Inside FixedUpdate the clock must report the fixed 0.02 s step, not the frame's own 1/60
        // s.
        dt = Time::deltaTime();
    }
};

TEST(FrameOrder, PhysicsStepsEveryTwoHundredthsOfGameTime) {
    pwtest::TestWorld w;
    auto* c = w.Create("c")->AddComponent<StepCounter>();
    w.Step(60);  // one second at 60 frames a second
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(c->dt, 0.02f);
    // At half speed one second of frames is 0.5 s of game time, which adds 25 steps to the 50. At
    // scale zero game time stands still and the count stays at 75.
    w.runtime().SetTimeScale(0.5f);
    w.Step(60);
    EXPECT_EQ(c->steps, 75);
    w.runtime().SetTimeScale(0.0f);
    w.Step(60);
    EXPECT_EQ(c->steps, 75);
}

TEST(Scenes, LoadingASceneDestroysAllButSurvivors) {
    pwtest::TestWorld w;
    int builtMain = 0;
    w.runtime().RegisterScene("Loading", [](Runtime& rt) {
        rt.CreateObject("loading-only");
        rt.DontDestroyOnLoad(rt.CreateObject("manager"));
    });
    w.runtime().RegisterScene("Main", [&](Runtime& rt) {
        ++builtMain;
        rt.CreateObject("level");
    });
    // Index 0 is the scene registered first, here Loading.
    w.runtime().LoadScene(0);
    w.Step();
    EXPECT_NE(w.runtime().Find("loading-only"), nullptr);
    w.runtime().LoadScene("Main");
    w.Step();
    EXPECT_EQ(w.runtime().Find("loading-only"), nullptr);
    EXPECT_NE(w.runtime().Find("manager"), nullptr);
    EXPECT_EQ(w.runtime().ActiveSceneName(), "Main");
    w.runtime().LoadScene("Main");
    w.Step();
    EXPECT_EQ(builtMain, 2);
    // The manager and one level: the second load of Main destroyed the first level before building
    // its own.
    EXPECT_EQ(w.runtime().ObjectCount(), 2u);
}

// Records what the screen would show: whether the named object exists when a frame is drawn.
class SeesObject : public FrontEnd {
public:
    SeesObject(Runtime& rt, const char* name) : rt_(rt), name_(name) {}
    void PollInput() override {}
    void Render() override { drawn.push_back(rt_.Find(name_) != nullptr); }
    std::vector<bool> drawn;

private:
    // A reference, so the runtime must outlive this front end.
    Runtime& rt_;
    // The pointer is kept without copying the text, so the caller's string must outlive this
    // object; the test passes a literal.
    const char* name_;
};

TEST(Scenes, ASceneAskedForBeforeTheFirstFrameIsDrawnByIt) {
    pwtest::TestWorld w;
    w.runtime().RegisterScene("Loading", [](Runtime& rt) { rt.CreateObject("splash"); });
    SeesObject screen(w.runtime(), "splash");
    w.runtime().SetFrontEnd(&screen);
    w.runtime().LoadScene("Loading");
    w.Step(2);
    w.runtime().SetFrontEnd(nullptr);
    EXPECT_EQ(screen.drawn, (std::vector<bool>{true, true})) << "the first frame is not an empty one";
}

TEST(Scenes, BackgroundLoadWaitsForActivation) {
    pwtest::TestWorld w;
    w.runtime().RegisterScene("Loading", [](Runtime&) {});
    w.runtime().RegisterScene("Main", [](Runtime& rt) { rt.CreateObject("level"); });
    auto op = w.runtime().LoadSceneAsync("Main");
    ASSERT_TRUE(op);
    // Cleared before a frame runs, so the load cannot activate during the ten frames below; it
    // waits at 0.9 and then needs just one more frame.
    op->allowSceneActivation = false;
    w.Step(10);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    w.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(w.runtime().Find("level"), nullptr);
}

TEST(Templates, EveryCopyIsBuiltAnew) {
    pwtest::TestWorld w;
    w.runtime().templates().Register("Ball", [](Runtime& rt) {
        GameObject* go = rt.CreateObject("Ball");
        rt.CreateObject("Shell", go->transform());
        return go;
    });
    GameObject* a = w.runtime().templates().Instantiate("Ball");
    GameObject* b = w.runtime().templates().Instantiate("Ball");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The children are compared too, since two new roots could still share one Shell.
    EXPECT_NE(a->transform()->GetChild(0), b->transform()->GetChild(0));
}

TEST(Transform, WorldPlacementFollowsTheParent) {
    pwtest::TestWorld w;
    GameObject* p = w.Create("p");
    GameObject* c = w.Create("c", p->transform());
    c->transform()->SetLocalPosition({0, 0, 1});
    p->transform()->SetPosition({1, 2, 3});
    p->transform()->SetEulerAngles({0, 90, 0});
    // A yaw of 90 degrees turns the child's local +Z into world +X, so (1, 2, 3) plus (1, 0, 0)
    // gives (2, 2, 3).
    Vec3 pos = c->transform()->position();
    EXPECT_NEAR(pos.x, 2, 1e-5);
    EXPECT_NEAR(pos.y, 2, 1e-5);
    EXPECT_NEAR(pos.z, 3, 1e-5);
    EXPECT_NEAR(c->transform()->forward().x, 1, 1e-5);
    // Called without a second argument, SetParent keeps the world placement, so position and yaw
    // must read the same after detaching.
    c->transform()->SetParent(nullptr);
    EXPECT_NEAR(c->transform()->position().x, 2, 1e-5);
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90, 1e-3);
}

}  // namespace

namespace {

struct SpawnsOnDestroy : Component {
    void OnDestroy() override {
        for (int i = 0; i < 2000; ++i) Runtime::Current()->CreateObject("debris");
    }
};

// Loading B destroys "a", whose hook adds 2000 objects while that teardown is still under way. The
// test asks only that B is built and "a" is gone; it does not say what becomes of the debris.
TEST(Scenes, TeardownHooksThatCreateObjectsAreSafe) {
    pwtest::TestWorld w;
    w.runtime().RegisterScene("A", [](Runtime& rt) { rt.CreateObject("a")->AddComponent<SpawnsOnDestroy>(); });
    w.runtime().RegisterScene("B", [](Runtime& rt) { rt.CreateObject("b"); });
    w.runtime().LoadScene("A");
    w.Step();
    w.runtime().LoadScene("B");
    w.Step();
    EXPECT_NE(w.runtime().Find("b"), nullptr);
    EXPECT_EQ(w.runtime().Find("a"), nullptr);
}

}  // namespace
