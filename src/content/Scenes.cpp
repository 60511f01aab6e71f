/*
 * Registers the builders of the "Loading" and "Main" scenes and holds the data they share.
 * RegisterScenes loads the course data and registers the match content first, then gives the
 * runtime one callback per scene. Those callbacks run later, when the runtime builds a scene, so
 * they own or share everything they use. The loading builder sets up the view and the managers,
 * then adds an object for each option that is set.
 */
#include "content/Scenes.h"

#include <memory>

#include "content/AdPreview.h"
#include "content/CourseData.h"
#include "content/LevelShortcut.h"
#include "content/LoadingManagers.h"
#include "content/MainScene.h"
#include "content/MatchEndShortcut.h"
#include "content/PanelPreview.h"
#include "content/Snowman.h"
#include "content/TouchAndPopups.h"
#include "core/DataManager.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/WaterSurface.h"

namespace content {

namespace {

using pw::Color;

// The winter look every scene starts from: sky, sun and sea, seen by the main camera, and the
// snowman on its mound, which cheers when tapped.
void BuildWinterView(pw::Runtime& rt) {
    // A reference into the current render world, reset to defaults first so that no setting made
    // earlier shows through the sky set here.
    pw::RenderSettings& rs = pw::RenderWorld::Current().settings;
    rs = pw::RenderSettings{};
    rs.sky.top = Color::FromBytes(70, 140, 225);
    rs.sky.horizon = Color::FromBytes(200, 228, 250);
    rs.sky.bottom = Color::FromBytes(225, 238, 250);

    pw::GameObject* sun = rt.CreateObject("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<pw::Light>();

    pw::GameObject* cam = rt.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 8, -12});
    cam->transform()->SetEulerAngles({12, 0, 0});
    cam->AddComponent<pw::Camera>()->fieldOfView = 60;

    pw::GameObject* water = rt.CreateObject("Water");
    water->transform()->SetPosition({0, -0.5f, 0});
    water->AddComponent<pw::WaterSurface>();

    Snowman::Build(rt, {-2.2f, 0, 4});
    BuildSceneTouchHandler(rt);
}

void BuildLoading(pw::Runtime& rt, const SceneOptions& options, const CourseData& data) {
    BuildWinterView(rt);
    BuildAppManagers(rt);
    // Runs after BuildAppManagers, and is skipped if there is no DataManager instance.
    if (DataManager::instance) DataManager::instance->playerData.coinCollected = data.startCoins;
    if (!options.previewAd.empty()) {
        pw::GameObject* preview = rt.CreateObject("Ad Preview");
        // Keeps the preview object alive when "Main" replaces this scene.
        rt.DontDestroyOnLoad(preview);
        preview->AddComponent<AdPreview>()->format = options.previewAd;
    }
    if (!options.openPanel.empty()) {
        pw::GameObject* preview = rt.CreateObject("Panel Preview");
        rt.DontDestroyOnLoad(preview);
        preview->AddComponent<PanelPreview>()->panel = options.openPanel;
    }
    // Level 0 is a real choice, so the test is >= 0 and the default of -1 means none. A forced
    // match end needs the shortcut too, even without a start level.
    if (options.startLevel >= 0 || !options.endMatch.empty()) rt.CreateObject("LevelShortcut")->AddComponent<LevelShortcut>();
}

}  // namespace

void RegisterScenes(pw::Runtime& runtime, const SceneOptions& options) {
    // The designers' data is read once; every "Main" builds from it.
    auto data = std::make_shared<const CourseData>(CourseData::Load());
    RegisterMatchContent(runtime, *data);
    runtime.RegisterScene("Loading", [options, data](pw::Runtime& rt) { BuildLoading(rt, options, *data); });
    auto startLevel = std::make_shared<int>(options.startLevel);
    // Shared rather than copied into the callback: clearing it during one build must still be seen
    // by the next.
    auto endMatch = std::make_shared<std::string>(options.endMatch);
    runtime.RegisterScene("Main", [data, startLevel, endMatch](pw::Runtime& rt) {
        BuildMainScene(rt, *data, *startLevel);
        if (endMatch->empty()) return;
        // Any non-empty text other than "win" counts as a loss.
        rt.CreateObject("MatchEndShortcut")->AddComponent<MatchEndShortcut>()->playerWins = *endMatch == "win";
        endMatch->clear();  // the first match only
    });
}

}  // namespace content
