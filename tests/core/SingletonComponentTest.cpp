// Single-instance components: the newest registers, the flag keeps it across scene loads.
#include <gtest/gtest.h>

#include "core/Require.h"
#include "core/Singleton.h"
#include "core/SingletonComponent.h"
#include "support/TestWorld.h"

namespace {

struct Manager : SingletonComponent<Manager> {};

// Overriding Awake without calling the base version switches off the usual registration, so which
// instance is kept depends on this body alone.
struct OwnAwake : SingletonComponent<OwnAwake> {
    void Awake() override {
        if (!instance) instance = this;  // keeps the first, as a duplicate-destroying manager would
    }
};

TEST(SingletonComponent, TheInstanceCreatedLastIsRegistered) {
    pwtest::TestWorld w;
    Manager* first = w.Create("a")->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance.Get(), first);
    Manager* second = w.Create("b")->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance.Get(), second);
    pw::Object::DestroyImmediate(second->gameObject());
    // Destroying the registered instance leaves the reference empty. The first manager still
    // exists but is not registered again.
    EXPECT_FALSE(Manager::instance);  // never dangles
}

struct Wired : SingletonComponent<Wired> {};

// A missing component that the code requires is a wiring mistake: a debug build stops and names
// it; a release build logs that once and the caller gets null.
TEST(SingletonComponent, RequireFindsTheInstanceAndReportsAMissingOneByName) {
    pwtest::TestWorld w;
#ifndef NDEBUG
    // The death test runs the statement in a separate process, so the stop does not end this test
    // and the check after the branch still runs.
    EXPECT_DEATH(Require<Wired>(), "needs the scene's Wired, and there is none");
#else
    pwtest::LogCapture log;
    EXPECT_EQ(Require<Wired>(), nullptr);
    EXPECT_EQ(Require<Wired>(), nullptr);
    // Two calls give one message, so code that asks in every frame does not flood the log. The
    // message also names the source file of the caller.
    EXPECT_EQ(log.Count("needs the scene's Wired, and there is none"), 1);
    EXPECT_TRUE(log.Contains("SingletonComponentTest.cpp:"));
#endif
    Wired* wired = w.Create("w")->AddComponent<Wired>();
    EXPECT_EQ(Require<Wired>(), wired);
}

TEST(SingletonComponent, AnOwnCreationStepReplacesTheRegistration) {
    pwtest::TestWorld w;
    // The static reference is shared by the whole program, so it is cleared before the test relies
    // on the first one being kept.
    OwnAwake::instance = nullptr;
    OwnAwake* first = w.Create("a")->AddComponent<OwnAwake>();
    w.Create("b")->AddComponent<OwnAwake>();
    EXPECT_EQ(OwnAwake::instance.Get(), first);
}

TEST(SingletonComponent, DontDestroyKeepsTheObjectAcrossSceneLoads) {
    pwtest::TestWorld w;
    pw::Ref<pw::GameObject> kept, dropped;
    w.runtime().RegisterScene("Loading", [&](pw::Runtime& rt) {
        // The flag has to be set before the component starts up, so the object is built inside a
        // BeginBuild and EndBuild pair.
        rt.BeginBuild();
        pw::GameObject* go = rt.CreateObject("managers");
        go->AddComponent<Manager>()->isDontDestroy = true;
        rt.EndBuild();
        kept = go;
        // An ordinary object of the same scene. Its loss shows that the load really cleared the
        // scene and that the flag alone saved the other one.
        dropped = rt.CreateObject("scenery");
    });
    w.runtime().RegisterScene("Main", [](pw::Runtime&) {});
    // Scenes are numbered in the order they were registered, so 0 is "Loading".
    w.runtime().LoadScene(0);
    w.Step();
    ASSERT_TRUE(kept && dropped);
    w.runtime().LoadScene("Main");
    w.Step(2);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(Manager::instance.Get(), kept->GetComponent<Manager>());
}

struct Settings : Singleton<Settings> {
    int value = 0;
};

TEST(Singleton, InstanceIsCreatedOnceAndResetKeyReplacesIt) {
    Settings::Current().value = 7;
    EXPECT_EQ(Settings::Current().value, 7);
    Settings::ResetKey();
    // The value is back at the member's default of 0, so this is a new instance. A reference
    // obtained before ResetKey must not be used after it.
    EXPECT_EQ(Settings::Current().value, 0);
}

}  // namespace
