// The scene configuration: island templates by kind, and the remote animal switch.
#include <gtest/gtest.h>

#include "analytics/RemoteValues.h"
#include "engine/core/TemplateRegistry.h"
#include "match/state/GameConfig.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

// Checks which island template the scene configuration gives for a kind, and how it takes over the
// remote animal switch. The doll and soldier kinds lead to indexes 5 to 9 of the list, other
// values to 0, and an index past the end of the list gives null.
TEST(GameConfigTest, DollAndSoldierKindsPickTemplatesFiveToNineEverythingElseZero) {
    pwtest::TestWorld world;
    auto* config = world.Create("GameConfig")->AddComponent<GameConfig>();
    std::vector<pw::Template> templates(10);
    for (auto& t : templates) config->objIsland.push_back(&t);
    const std::pair<IslandType, int> table[] = {
        {IslandType::Normal, 0},      {IslandType::Squid_doll_1, 5}, {IslandType::Squid_doll_2, 6},
        {IslandType::Squid_sol_1, 7}, {IslandType::Squid_sol_2, 8},  {IslandType::Squid_sol_3, 9},
        {IslandType(42), 0}};
    for (auto [type, i] : table) EXPECT_EQ(config->GetIslandObject(type), &templates[size_t(i)]) << int(type);
    config->objIsland.resize(3);
    EXPECT_EQ(config->GetIslandObject(IslandType::Squid_sol_3), nullptr);  // a short list gives nothing
}

TEST(GameConfigTest, RemoteAnimalSwitchOverwritesTheScenesOnceValuesArrive) {
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    RemoteValues::ResetKey();
    auto* config = world.Create("GameConfig")->AddComponent<GameConfig>();
    EXPECT_TRUE(config->enableAnimalMode);  // nothing fetched yet: the scene's value
    RemoteValues::Current().enableAnimalMode = false;
    // The raised count marks the values as arrived. A configuration that already exists takes the
    // switch on its next step, while one created later has it at once.
    RemoteValues::Current().appliedCount++;
    world.Step();
    EXPECT_FALSE(config->enableAnimalMode);
    auto* next = world.Create("GameConfig")->AddComponent<GameConfig>();  // the next level's scene
    EXPECT_FALSE(next->enableAnimalMode);
    // The remote values are shared by the whole process, so the false set here would otherwise
    // reach later tests.
    RemoteValues::ResetKey();
}

}  // namespace
