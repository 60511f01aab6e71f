// The lifecycle rules game code relies on: hook order, activation, destruction, Ref.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

using namespace pw;

namespace {

// Records lifecycle hooks as "id:hook" strings in a log owned by the test, so that order and
// number of calls can be compared as one list. Tests change objects between or during frames, step
// the world and then read the log, object references or object count. Awake and OnEnable can run
// inside the call that adds or activates something, while Start and Update need a frame. The log
// is held by raw pointer and written during world teardown too, so it must be declared before the
// world.
struct Recorder : Component {
    std::vector<std::string>* out = nullptr;
    std::string id;
    Recorder(std::vector<std::string>* o, std::string i) : out(o), id(std::move(i)) {}
    void Say(const char* hook) { out->push_back(id + ":" + hook); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

using Log = std::vector<std::string>;

TEST(Lifecycle, ActiveObjectWakesEnablesAndStartsBeforeFirstUpdate) {
    Log log;  // outlives the world, whose teardown still reports
    pwtest::TestWorld w;
    w.Create("a")->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    w.Step();
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

// A component added to an inactive object gets no hook at all, not even Awake. Awake then comes
// once, with the first activation, while OnEnable comes with both. Start is absent because no
// frame runs after the object becomes active.
TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndEnablesEveryTime) {
    Log log;  // outlives the world, whose teardown still reports
    pwtest::TestWorld w;
    GameObject* go = w.Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&log, "a");
    w.Step();
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesChildren) {
    Log log;  // outlives the world, whose teardown still reports
    pwtest::TestWorld w;
    GameObject* parent = w.Create("p");
    GameObject* child = w.Create("c", parent->transform());
    child->AddComponent<Recorder>(&log, "c");
    // Drops the wake-up entries so that only the effect of the parent's switch is compared.
    log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own switch is untouched; only its state within the hierarchy changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(log, (Log{"c:OnDisable"}));
}

// Whether an object counts as active follows every switch and re-parenting of its ancestors:
// a three-level chain and a second root, changed step by step and compared with a walk up.
TEST(Lifecycle, ActiveInHierarchyFollowsSwitchesAndReparenting) {
    pwtest::TestWorld w;
    GameObject* a = w.Create("a");
    GameObject* b = w.Create("b", a->transform());
    GameObject* c = w.Create("c", b->transform());
    GameObject* other = w.Create("other");
    GameObject* all[] = {a, b, c, other};
    // Works out the answer from scratch by climbing the parents, as an independent check on what
    // activeInHierarchy reports.
    auto walked = [](const GameObject* go) {
        for (const Transform* t = go->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf()) return false;
        return true;
    };
    // The steps build on each other, so their order matters. After step 3, c stays inactive
    // through its own switch although a is on again. Step 5 moves b under the inactive other,
    // which turns b off without touching its switch. That move also makes step 11 possible, since
    // a could not go under b while b was still its child.
    const std::function<void()> steps[] = {
        [&] { a->SetActive(false); },
        [&] { c->SetActive(false); },
        [&] { a->SetActive(true); },
        [&] { other->SetActive(false); },
        [&] { b->transform()->SetParent(other->transform(), false); },
        [&] { c->SetActive(true); },
        [&] { other->SetActive(true); },
        [&] { b->SetActive(false); },
        [&] { c->transform()->SetParent(a->transform(), true); },
        [&] { c->transform()->SetParent(nullptr, true); },
        [&] { a->transform()->SetParent(b->transform(), false); },
        [&] { b->SetActive(true); },
    };
    int step = 0;
    for (const auto& change : steps) {
        change();
        ++step;
        // All four objects are checked after each step, so a change that wrongly reaches an
        // unrelated branch also shows.
        for (const GameObject* go : all) EXPECT_EQ(go->activeInHierarchy(), walked(go)) << go->name << " after step " << step;
    }
}

TEST(Lifecycle, BuildScopeDelaysAwakeUntilTheHierarchyIsComplete) {
    Log log;  // outlives the world, whose teardown still reports
    pwtest::TestWorld w;
    w.runtime().BeginBuild();
    GameObject* go = w.Create("a");
    go->AddComponent<Recorder>(&log, "a");
    w.Create("b", go->transform())->AddComponent<Recorder>(&log, "b");
    EXPECT_TRUE(log.empty());
    w.runtime().EndBuild();
    // Each object is woken and enabled before the next one, parent first; it is not all Awakes
    // followed by all OnEnables.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Log log;  // outlives the world, whose teardown still reports
    pwtest::TestWorld w;
    GameObject* go = w.Create("a");
    Ref<Recorder> r = go->AddComponent<Recorder>(&log, "a");
    Ref<GameObject> ref = go;
    // Only marks the object. It still gets its Start and Update in the coming frame, and OnDisable
    // and OnDestroy follow at the end of it.
    Object::Destroy(go);
    EXPECT_TRUE(ref);
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(r);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable", "a:OnDestroy"}));
}

// Destroying the parent runs the child's OnDisable and OnDestroy before the call returns, and
// references to the child read false from then on.
TEST(Lifecycle, DestroyImmediateTakesEffectAtOnceWithChildren) {
    Log log;  // outlives the world, whose teardown still reports
    pwtest::TestWorld w;
    GameObject* parent = w.Create("p");
    GameObject* child = w.Create("c", parent->transform());
    Ref<GameObject> childRef = child;
    child->AddComponent<Recorder>(&log, "c");
    log.clear();
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(log, (Log{"c:OnDisable", "c:OnDestroy"}));
    w.Step();
    EXPECT_EQ(w.runtime().ObjectCount(), 0u);
}

TEST(Lifecycle, DestroyingAChildImmediatelyRemovesItFromTheParent) {
    pwtest::TestWorld w;
    GameObject* parent = w.Create("p");
    GameObject* a = w.Create("a", parent->transform());
    w.Create("b", parent->transform());
    Object::DestroyImmediate(a);
    // Asserted, not just expected, because the next line reads child 0.
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name, "b");
}

// Destroys its own object while its Update is still on the call stack, so the method must touch no
// member after the call.
struct SelfDestroyer : Component {
    void Update() override { Object::DestroyImmediate(gameObject()); }
};

TEST(Lifecycle, DestroyingItselfDuringUpdateIsSafe) {
    Log log;  // outlives the world, whose teardown still reports
    pwtest::TestWorld w;
    w.Create("x")->AddComponent<SelfDestroyer>();
    w.Create("y")->AddComponent<Recorder>(&log, "y");
    w.Step(2);
    EXPECT_EQ(w.runtime().ObjectCount(), 1u);
    // y comes after the object that vanishes in the middle of the first Update pass. Had the
    // removal shifted y into the slot just visited, y would miss that frame and the count would be
    // 1.
    EXPECT_EQ(std::count(log.begin(), log.end(), "y:Update"), 2);
}

struct Spawner : Component {
    Log* out;
    explicit Spawner(Log* o) : out(o) {}
    void Update() override {
        // The first step is frame 1, so exactly one object is created however many frames follow.
        if (Time::frameCount() == 1) {
            GameObject* go = Runtime::Current()->CreateObject("late");
            go->AddComponent<Recorder>(out, "late");
        }
    }
};

TEST(Lifecycle, ObjectsCreatedDuringAFrameJoinAtTheNextHookBoundary) {
    Log log;  // outlives the world, whose teardown still reports
    pwtest::TestWorld w;
    w.Create("s")->AddComponent<Spawner>(&log);
    w.Step();
    // The new object wakes inside the running Update pass but is not itself updated in that frame;
    // Start and Update wait for the next one.
    EXPECT_EQ(log, (Log{"late:Awake", "late:OnEnable"}));
    w.Step();
    EXPECT_EQ(log, (Log{"late:Awake", "late:OnEnable", "late:Start", "late:Update"}));
}

TEST(Lifecycle, DisablingAComponentStopsItsHooks) {
    Log log;  // outlives the world, whose teardown still reports
    pwtest::TestWorld w;
    Recorder* r = w.Create("a")->AddComponent<Recorder>(&log, "a");
    w.Step();
    r->SetEnabled(false);
    w.Step();
    r->SetEnabled(true);
    // The frame spent disabled adds nothing between OnDisable and OnEnable. No frame runs after
    // re-enabling, so the log ends there.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable", "a:OnEnable"}));
}

TEST(BadInput, UnknownTemplateSceneTagOrLayerLogsAnErrorAndDoesNothing) {
    pwtest::TestWorld w;
    EXPECT_EQ(w.runtime().templates().Instantiate("NoSuchThing"), nullptr);
    EXPECT_FALSE(w.runtime().LoadScene("NoSuchScene"));
    // No scene is registered in this world, so an index fails just as an unknown name does.
    EXPECT_FALSE(w.runtime().LoadScene(7));
    GameObject* go = w.Create("a");
    go->SetTag("NoSuchTag");
    go->SetLayer("NoSuchLayer");
    // A rejected tag or layer leaves the object at its starting values, and an unknown layer adds
    // no bits to a mask.
    EXPECT_EQ(go->tag, "Untagged");
    EXPECT_EQ(go->layer(), 0);
    EXPECT_EQ(w.runtime().tagsAndLayers().GetMask({"NoSuchLayer"}), 0u);
    w.Step();
    EXPECT_TRUE(w.log.Contains("unknown template 'NoSuchThing'"));
    EXPECT_TRUE(w.log.Contains("unknown scene 'NoSuchScene'"));
    EXPECT_TRUE(w.log.Contains("unknown tag 'NoSuchTag'"));
    EXPECT_TRUE(w.log.Contains("unknown layer 'NoSuchLayer'"));
}

}  // namespace
