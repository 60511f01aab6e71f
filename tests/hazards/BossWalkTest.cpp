// A boss walks its island's paths at the speed the tuning file gives for it, on the game's own
// island and animal templates and the shipped tuning numbers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "content/CourseData.h"
#include "content/IslandTemplates.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "hazards/AnimalBoss.h"
#include "hazards/HazardKit.h"
#include "localisation/GameLanguage.h"

namespace {

class BossWalkTest : public ::testing::Test {
public:
    BossWalkTest() {
        content::RegisterIslandTemplates(world.runtime());
        kit.config->animalRegister = content::AnimalCatalogue(world.runtime(), content::CourseData::Load());
        map = world.Create("MapGen")->AddComponent<MapManager>();
        pw::GameObject* island = world.runtime().templates().Instantiate(content::IslandName(0), map->transform());
        map->listIsland.emplace_back(island->GetComponent<IslandManager>());
    }
    ~BossWalkTest() override { MapManager::instance.Reset(); }

    // The tuning file's own number, read apart from the game's reading of it.
    static float TunedSpeed(const char* boss) {
        const auto tuning = nlohmann::json::parse(GameLanguage::ReadTextAsset("tuning.json"));
        return tuning.at("boss_speed").at(boss).get<float>();
    }

    pwtest::TestWorld world;
    pwtest::HazardKit kit{world};
    MapManager* map = nullptr;
};

TEST_F(BossWalkTest, ABossWandersAtItsSpeedFromTheTuningFile) {
    struct Case {
        const char* name;
        AnimalName animal;
    } cases[] = {{"Bison", AnimalName::Bison}, {"Moose", AnimalName::Moose}, {"Bear", AnimalName::Bear}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float tuned = TunedSpeed(c.name);
        AnimalBoss* boss = kit.Spawn<AnimalBoss>(c.animal, map->listIsland[0]->transform()->position());
        boss->IdleEnd();
        world.StepSeconds(0.2);
        // Walked distance over one second of the path, frame by frame.
        pw::Vec3 last = boss->trans->position();
        float walked = 0;
        for (double t = 0; t < 1.0; t += pwtest::TestWorld::kFrame) {
            world.Step();
            const pw::Vec3 at = boss->trans->position();
            walked += pw::Vec3(at.x - last.x, 0, at.z - last.z).Magnitude();
            last = at;
        }
        EXPECT_NEAR(walked, tuned, tuned * 0.1f) << "the tuning gives " << tuned << " units a second";
        pw::Tweens::KillTweensOf(boss->trans.Get());
        boss->gameObject()->SetActive(false);
    }
}

}  // namespace
