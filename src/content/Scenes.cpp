#include "content/Scenes.h"

#include "content/AdPreview.h"
#include "content/LoadingManagers.h"
#include "content/Snowman.h"
#include "content/TouchAndPopups.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/WaterSurface.h"

namespace content {

namespace {

using pw::Color;

// The winter look every scene starts from: sky, sun and sea, seen by the main camera, and the
// snowman on its mound, which cheers when tapped.
void BuildWinterView(pw::Runtime& rt) {
    pw::RenderSettings& rs = pw::RenderWorld::Instance().settings;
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

void BuildLoading(pw::Runtime& rt, const SceneOptions& options) {
    BuildWinterView(rt);
    BuildAppManagers(rt);
    if (!options.previewAd.empty()) {
        pw::GameObject* preview = rt.CreateObject("Ad Preview");
        rt.DontDestroyOnLoad(preview);
        preview->AddComponent<AdPreview>()->format = options.previewAd;
    }
}

void BuildMain(pw::Runtime& rt) {
    BuildWinterView(rt);
    rt.CreateObject("Level");
}

}  // namespace

void RegisterScenes(pw::Runtime& runtime, const SceneOptions& options) {
    runtime.RegisterScene("Loading", [options](pw::Runtime& rt) { BuildLoading(rt, options); });
    runtime.RegisterScene("Main", BuildMain);
}

}  // namespace content
