// The event channel and the template registry component: small framework pieces.
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalEventManager.h"
#include "core/PrefabRegistry.h"
#include "support/TestWorld.h"

namespace {

TEST(SingletonGlobalEventManager, AnnouncesAtFirstFrameAndOnDestroyThenDropsSubscribers) {
    pwtest::TestWorld w;
    // The object is built between BeginBuild and EndBuild so that both subscriptions are in place
    // before the first frame makes its announcement.
    w.runtime().BeginBuild();
    auto* events = w.Create("Events")->AddComponent<GlobalEventManager>();
    std::vector<std::string> seen;
    int updates = 0;
    events->GlobalEvent.Subscribe([&](const std::any& a, const std::any& b) {
        // The first argument must hold a std::string, or any_cast throws. A "+" would mark a
        // second argument, so the plain "Events" expected below also shows that none was sent.
        seen.push_back(std::any_cast<std::string>(a) + (b.has_value() ? "+" : ""));
    });
    events->UpdateProperties.Subscribe([&] { ++updates; });
    w.runtime().EndBuild();
    w.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"Events"});
    events->OnUpdateProperties();
    EXPECT_EQ(updates, 1);
    // Destruction raises both events once more, taking each count from 1 to 2 before the
    // subscribers are dropped.
    pw::Object::DestroyImmediate(events->gameObject());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(SingletonPrefabRegistry, LooksUpByIdAndLogsUnknownIds) {
    pwtest::TestWorld w;
    pw::Template coin{"Coin", nullptr}, smoke{"Smoke", nullptr};
    w.runtime().BeginBuild();
    auto* registry = w.Create("Prefabs")->AddComponent<PrefabRegistry>();
    // The id "coin" is listed twice on purpose. The first entry wins, so the lookup gives the coin
    // template and the repeat is only logged.
    registry->prefabs = {{"coin", &coin}, {"smoke", &smoke}, {"coin", &smoke}};
    w.runtime().EndBuild();
    EXPECT_EQ(PrefabRegistry::instance.Get(), registry);
    EXPECT_EQ(registry->Get("coin"), &coin);
    EXPECT_EQ(registry->Get("smoke"), &smoke);
    EXPECT_TRUE(w.log.Contains("'coin' is listed twice"));
    EXPECT_EQ(registry->Get("boss"), nullptr);
    EXPECT_TRUE(w.log.Contains("'boss'"));
}

}  // namespace
