/*
 * Builds three separate groups of objects: the sky holder, the match camera rig and the skin
 * preview. The two cameras split the scene by layer: the match camera draws everything except
 * kPreviewLayer, and the preview camera draws nothing else. Each builder wires its components
 * fully and returns the one the caller needs. The preview comes back switched off, with its parts
 * already handed to the CameraDirector.
 */
#include "content/WorldDressing.h"

#include <array>

#include "content/GameLayers.h"
#include "content/Palette.h"
#include "content/Shapes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "racers/CameraAuto.h"
#include "racers/CameraDirector.h"
#include "racers/CameraFollow.h"
#include "racers/SkyTerrain.h"

namespace content {

namespace {

using pw::Color;
using pw::MeshKind;
namespace pal = palette;

pw::SkyMaterial Sky(Color top, Color horizon, Color bottom, float sharpness) {
    pw::SkyMaterial s;
    s.top = top;
    s.horizon = horizon;
    s.bottom = bottom;
    s.sharpness = sharpness;
    return s;
}

// Winter skies: clear noon, pale morning, pink dusk and a cold lilac evening.
const std::array<pw::SkyMaterial, 4> kSkies{
    Sky(Color::FromBytes(70, 140, 225), Color::FromBytes(200, 228, 250), Color::FromBytes(225, 238, 250), 2.5f),
    Sky(Color::FromBytes(120, 176, 232), Color::FromBytes(222, 236, 248), Color::FromBytes(236, 242, 250), 2.0f),
    Sky(Color::FromBytes(92, 118, 200), Color::FromBytes(250, 206, 214), Color::FromBytes(246, 226, 236), 3.0f),
    Sky(Color::FromBytes(84, 96, 170), Color::FromBytes(206, 196, 236), Color::FromBytes(226, 222, 244), 2.5f),
};

// Every part of the preview sits on the preview layer, which only the preview camera draws.
void OnPreviewLayer(pw::GameObject* go) {
    go->SetLayer(kPreviewLayer);
    // Recurses through the whole subtree, because SetLayer is called on one object at a time.
    for (pw::Transform* child : go->transform()->children()) OnPreviewLayer(child->gameObject());
}

// A stand-in until a skin is chosen: a body, a head and the running pose's animator.
pw::GameObject* PreviewFigure(pw::Runtime& rt, pw::Transform* parent) {
    pw::GameObject* figure = Point(rt, "Model", parent, {0, 0, 0});
    Shape(rt, "Body", figure->transform(), MeshKind::Capsule, pal::Plain(pw::Color::FromBytes(52, 120, 246)),
          {0, 0.8f, 0}, {0.7f, 0.5f, 0.7f});
    Shape(rt, "Head", figure->transform(), MeshKind::Sphere, pal::Plain(pw::Color::FromBytes(250, 220, 190)),
          {0, 1.6f, 0}, {0.55f, 0.55f, 0.55f});
    // The controller has a "stage" parameter and a single state with an empty clip, so the figure
    // has an animator to hand over but holds still.
    auto controller = std::make_shared<pw::AnimatorController>();
    controller->AddParameter("stage", pw::AnimatorParameterType::Int);
    controller->AddState("Idle", std::make_shared<pw::AnimationClip>());
    figure->AddComponent<pw::Animator>()->SetController(controller);
    return figure;
}

}  // namespace

SkyTerrain* BuildSky(pw::Runtime& rt, pw::GameObject* water) {
    auto* sky = rt.CreateObject("SkyTerrain")->AddComponent<SkyTerrain>();
    // Copies the four skies, so changes made to the component's list leave kSkies as it is.
    sky->skybox_material.assign(kSkies.begin(), kSkies.end());
    sky->objWater = water;
    return sky;
}

// Splits the work between two objects: the rig carries CameraFollow and moves with the target,
// while the child camera keeps a fixed local offset and tilt. The target is read at once, so it
// must not be null.
pw::Camera* BuildCameraRig(pw::Runtime& rt, pw::Transform* target) {
    pw::GameObject* rig = rt.CreateObject("CameraRig");
    // Starting on the target means the rig has no distance to catch up at first.
    rig->transform()->SetPosition(target->position());
    rig->AddComponent<CameraFollow>()->transFollower = target;
    pw::GameObject* cam = rt.CreateObject("Main Camera", rig->transform());
    cam->SetTag("MainCamera");
    cam->transform()->SetLocalPosition({0, kCameraHeight, -kCameraBack});
    // At 45 degrees the view's centre line drops 22 units over 22 forward. Starting 15 behind, it
    // meets the rig's level 22 - 15 = 7 units ahead of the rig, which leaves more of the course in
    // view than of what lies behind.
    cam->transform()->SetLocalEulerAngles({kCameraPitch, 0, 0});
    auto* camera = cam->AddComponent<pw::Camera>();
    camera->fieldOfView = kCameraFov;
    camera->farClipPlane = 400;
    // Sets every bit but the preview layer's. The 400-unit far plane reaches further than the
    // preview's 200-unit drop, so distance alone would not hide it.
    camera->cullingMask = ~(1 << kPreviewLayer);
    cam->AddComponent<CameraAuto>();
    return camera;
}

CameraDirector* BuildSkinPreview(pw::Runtime& rt) {
    pw::GameObject* root = rt.CreateObject("Cinemacine");
    auto* preview = root->AddComponent<CameraDirector>();
    pw::GameObject* layout = rt.CreateObject("Layout", root->transform());
    layout->transform()->SetPosition({0, -200, 0});  // far below the course
    pw::GameObject* cam = Point(rt, "PreviewCamera", layout->transform(), {0, 1.7f, -5.6f});
    cam->transform()->SetLocalEulerAngles({10, 0, 0});
    auto* camera = cam->AddComponent<pw::Camera>();
    camera->fieldOfView = 35;
    camera->depth = 1;
    // Clearing only depth keeps the colours already drawn, and lets the model show in front of
    // world geometry nearer to its own camera.
    camera->clearFlags = pw::CameraClear::DepthOnly;
    camera->cullingMask = 1 << kPreviewLayer;
    // Left, bottom, width and height as fractions of the screen: 0.1 to 0.9 across and 0.42 to
    // 0.82 up.
    camera->rect = {0.1f, 0.42f, 0.8f, 0.4f};
    Shape(rt, "Stage", layout->transform(), MeshKind::Cylinder, pal::Plain(pal::kSnowShade), {0, -0.1f, 0},
          {2.6f, 0.2f, 2.6f});
    pw::GameObject* model = PreviewFigure(rt, layout->transform());
    // A half turn would face the camera squarely; 160 degrees leaves the figure 20 short of that,
    // at a slight angle.
    model->transform()->SetLocalEulerAngles({0, 160, 0});
    pw::GameObject* fx = Point(rt, "UnlockFx", layout->transform(), {0, 1.0f, 0});
    auto* sparkle = fx->AddComponent<pw::ParticleEffect>(pw::ParticleKind::Burst);
    sparkle->color = pal::kGold;
    sparkle->loop = true;
    // The looping burst stays off until objFx is switched on.
    fx->SetActive(false);
    // Runs after all the parts are attached, since it reaches only the children present now. A
    // model added later needs its layer set too, or the preview camera will not draw it.
    OnPreviewLayer(layout);
    preview->anim = model->GetComponent<pw::Animator>();
    preview->transModel = model->transform();
    preview->objFx = fx;
    preview->objLayout = layout;
    // Only the layout is switched off; the director sits on the root above it, which stays active
    // and can show it again.
    layout->SetActive(false);
    return preview;
}

}  // namespace content
