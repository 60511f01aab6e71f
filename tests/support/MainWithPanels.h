#pragma once
// Loads the game scene "Main" as the loading scene leaves the app for it: the progress record
// and a canvas with the match's panels survive the load. Steps three frames.
#include "content/EndOfMatch.h"
#include "content/Scenes.h"
#include "core/DataManager.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiBuilder.h"
#include "screens/CanvasManager.h"
#include "support/TestWorld.h"

namespace pwtest {

inline void LoadMainWithPanels(TestWorld& world) {
    pw::Runtime& rt = world.runtime();
    content::RegisterScenes(rt);
    pw::GameObject* managers = world.Create("AppManagers");
    rt.DontDestroyOnLoad(managers);
    world.Create("DataManager", managers->transform())->AddComponent<DataManager>()->LoadData();
    pw::Canvas* canvas = pw::UiBuilder::CreateCanvas("Canvas");
    rt.DontDestroyOnLoad(canvas->gameObject());
    content::BuildMatchPanels(*canvas->gameObject()->AddComponent<CanvasManager>(), canvas->transform());
    rt.LoadScene("Main");
    world.Step(3);
}

}  // namespace pwtest
