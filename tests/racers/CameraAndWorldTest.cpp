// The camera rig, the screen fits, the level's sky and sea, self-returning effects and the
// skin preview.
#include <gtest/gtest.h>

#include "content/CourseData.h"
#include "content/GameLayers.h"
#include "content/MainScene.h"
#include "content/WorldDressing.h"
#include "core/DataManager.h"
#include "core/ObjectPool.h"
#include "engine/Random.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "match/GameManager.h"
#include "racers/AutoDestroy.h"
#include "racers/CameraAuto.h"
#include "racers/CameraDirector.h"
#include "racers/CameraFollow.h"
#include "racers/CanvasAutoScale.h"
#include "racers/LookAtCamera.h"
#include "racers/SkyTerrain.h"
#include "support/TestWorld.h"

namespace {

using pw::Vec3;

// Compares each field with an absolute tolerance of 1e-5, so a rect that was computed again
// instead of left untouched still counts as equal despite rounding.
bool Near(const pw::Rect& a, const pw::Rect& b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.width - b.width) < 1e-5f &&
           std::abs(a.height - b.height) < 1e-5f;
}

struct WorldTest : ::testing::Test {
    pwtest::TestWorld world;
};

struct ScreenCase {
    int width, height;
    float orthoSize;  // the camera's 8, stretched on screens taller than 1:2
    float match;      // the scaler's factor, set to 1 in the scene
};

class ScreenFit : public WorldTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenFit, CameraViewAndCanvasMatchFollowTheScreenShape) {
    const ScreenCase& k = GetParam();
    // Set before the camera and canvas exist, so both fitters see this case's screen from their
    // first frame.
    pw::Screen::SetSize(k.width, k.height);
    pw::GameObject* cam = world.Create("Camera");
    auto* camera = cam->AddComponent<pw::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8;
    auto* fit = cam->AddComponent<CameraAuto>();
    pw::GameObject* ui = world.Create("Canvas");
    auto* scaler = ui->AddComponent<pw::CanvasScaler>();
    // Starting from 1 makes the tall case meaningful: the 0 expected there can only come from a
    // component that wrote it during the step.
    scaler->matchWidthOrHeight = 1;
    auto* canvas = ui->AddComponent<pw::Canvas>();
    ui->AddComponent<CanvasAutoScale>();
    world.Step();
    EXPECT_TRUE(Near(camera->rect, {0, 0, 1, 1})) << "the view fills the screen, no bands";
    // The fit keeps the width a 1:2 screen would show. At 1080x2400 the aspect is 0.45, so the
    // size grows to 8 x 0.5 / 0.45 = 8.89, which the table writes as 8 x 2400 / 2160.
    EXPECT_NEAR(camera->orthographicSize, k.orthoSize, 1e-4f);
    EXPECT_FLOAT_EQ(fit->ratio, 0.5f);
    EXPECT_FLOAT_EQ(fit->ratio1, float(k.width) / float(k.height));
    EXPECT_TRUE(Near(fit->gameView, {-2.5f, -8, 5, 16})) << "half-width 512 x 5 / 1024, half-height the ortho size";
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, k.match);
    EXPECT_EQ(canvas->renderMode, pw::RenderMode::ScreenSpaceCamera);
}

// The three screens lie on both sides of the 1:2 limit and on it: 0.45 is stretched, 0.5625 is
// not, and 1080x2160, at exactly 0.5, still counts as not tall.
INSTANTIATE_TEST_SUITE_P(Phones, ScreenFit,
                         ::testing::Values(ScreenCase{1080, 2400, 8 * 2400.0f / 2160.0f, 0},
                                           ScreenCase{1080, 1920, 8, 1}, ScreenCase{1080, 2160, 8, 1}),
                         [](const auto& p) {
                             // Joined with a letter because gtest accepts only letters, digits and
                             // underscores in the names of parameterized tests.
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST_F(WorldTest, OnATallScreenThePerspectiveViewSeesAsFarAcrossAsOnAHalfAsWideOne) {
    // Across a view plane at distance 1: the half-width is tan(fov / 2) x aspect.
    auto halfWidth = [](float fovDegrees, float aspect) { return std::tan(fovDegrees * 0.5f * 3.14159265f / 180) * aspect; };
    pw::Screen::SetSize(1080, 1920);
    auto* camera = world.Create("Camera")->AddComponent<pw::Camera>();
    camera->fieldOfView = 40;
    // Smaller than the screen on purpose: a fit that wrote its own rect would be caught by the
    // viewport check further down.
    camera->rect = {0, 0.1f, 1, 0.8f};
    camera->gameObject()->AddComponent<CameraAuto>();
    world.Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40) << "a 9:16 screen keeps the camera's own view";
    // The screen changes while the component is already running, so the fit has to be redone in a
    // later frame and not just at the start.
    pw::Screen::SetSize(1000, 2200);
    world.Step();
    EXPECT_TRUE(Near(camera->rect, {0, 0.1f, 1, 0.8f})) << "its own viewport, no bands";
    // Widening the angle makes up for the narrower aspect: tan(20°) x 0.5 = 0.182, and 0.182 /
    // 0.4545 = 0.400 is the tangent of about 21.8°, so the view opens from 40° to about 43.6°.
    EXPECT_NEAR(halfWidth(camera->fieldOfView, 1000.0f / 2200.0f), halfWidth(40, 0.5f), 1e-4f);
    // Returning to the first shape must give exactly 40 again, so each fit has to start from the
    // camera's original angle and not from the last widened one.
    pw::Screen::SetSize(1080, 1920);
    world.Step();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

TEST_F(WorldTest, CameraRigFollowsThePlayerAndKeepsItsTilt) {
    content::RegisterMatchContent(world.runtime(), content::CourseData{});
    pw::GameObject* player = world.Create("Player");
    pw::Camera* camera = content::BuildCameraRig(world.runtime(), player->transform());
    // Recorded before the player moves or turns, as the reference for the rotation check at the
    // end.
    const pw::Quat tilt = camera->transform()->rotation();
    player->transform()->SetPosition({4.5f, 2, 37});
    player->transform()->SetEulerAngles({0, 120, 0});
    world.Step();
    const Vec3 offset = camera->transform()->position() - player->transform()->position();
    // The offset is fixed in world axes, up and towards negative z, although the player has turned
    // by 120°. One frame after a jump of some 37 units it must already be exact, so easing the
    // camera in would fail here.
    EXPECT_NEAR((offset - Vec3{0, content::kCameraHeight, -content::kCameraBack}).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(pw::QuatAngle(camera->transform()->rotation(), tilt), 0.0f, 0.01f)
        << "the racer's turning never turns the camera";
}

TEST_F(WorldTest, NameLabelsFaceTheCameraWhateverTheirRacerDoes) {
    pw::GameObject* racer = world.Create("Racer");
    // Yaw and roll are both non-zero, so a label that merely inherited its parent's rotation would
    // fail on more than one axis.
    racer->transform()->SetEulerAngles({0, 135, 10});
    pw::GameObject* label = world.Create("Label", racer->transform());
    label->AddComponent<LookAtCamera>();
    world.Step();
    const Vec3 e = label->transform()->eulerAngles();
    // The expected world rotation is a plain 20° pitch, whatever the parent's angles are.
    EXPECT_NEAR(e.x, 20.0f, 1e-3f);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

class SkyTest : public WorldTest {
public:
    SkyTest() {
        pw::GameObject* match = world.Create("Match");
        match->SetActive(false);  // its start would build a course
        gm = match->AddComponent<GameManager>();
        // Both static references are set by hand to the same object, since code may reach the
        // match through either type.
        GameManager::instance = gm;
        MatchState::instance = gm;
        water = world.Create("Water");
    }
    ~SkyTest() override {
        // Runs while the world still exists, because the base class's members are destroyed after
        // this body. The statics must not carry this match into the next test.
        GameManager::instance.Reset();
        MatchState::instance.Reset();
    }

    // A fresh sky dressing on a match of that 0-based level; true when the sea shows.
    bool SeaOn(int level) {
        gm->level = level;
        gm->isSetupDone = false;
        // Switched off on every call, so a sea shown for an earlier level can't be taken for this
        // one's answer.
        water->SetActive(false);
        pw::GameObject* go = world.Create("Sky");
        auto* sky = go->AddComponent<SkyTerrain>();
        sky->skybox_material = {pw::SkyMaterial{}};
        sky->objWater = water;
        world.Step(3);
        EXPECT_FALSE(water->activeSelf()) << "the sea waits for the match to have read its level";
        gm->isSetupDone = true;
        world.Step(2);
        // The sky goes before the next call creates its own, so two of them never act on the one
        // water object.
        pw::Object::DestroyImmediate(go);
        return water->activeSelf();
    }

    GameManager* gm = nullptr;
    pw::GameObject* water = nullptr;
};

TEST_F(SkyTest, TheSecondLevelAlwaysHasTheSeaAndOthersAboutOneInFive) {
    // A fixed seed makes the count of seas the same on every run.
    pw::Random::Seed(3);
    int seas = 0;
    // Index 1 is the second level. With a one in five chance, twelve seas in a row would be next
    // to impossible, so this tells a fixed rule from luck.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(SeaOn(1));
    // About 20 of the 100 tries should show the sea; the bounds accept 9 to 34, which leaves wide
    // room for chance.
    for (int i = 0; i < 100; ++i) seas += SeaOn(6) ? 1 : 0;
    EXPECT_GT(seas, 8);
    EXPECT_LT(seas, 35);
    // The second argument is the roll: on an ordinary level 19 still shows the sea and 20 no
    // longer does.
    EXPECT_TRUE(SkyTerrain::ShowsWater(4, 19));
    EXPECT_FALSE(SkyTerrain::ShowsWater(4, 20));
}

TEST_F(SkyTest, TheSkyComesFromTheListAndWithoutAMatchTheSeaIsLeftAlone) {
    // Undoes what the fixture's constructor set up, so the sky wakes with no match to ask.
    GameManager::instance.Reset();
    MatchState::instance.Reset();
    water->SetActive(true);
    pw::SkyMaterial dusk;
    dusk.top = pw::Color::FromBytes(90, 100, 200);
    dusk.horizon = pw::Color::FromBytes(250, 200, 210);
    world.runtime().BeginBuild();  // as a scene is built: the fields are set before it wakes
    auto* sky = world.Create("Sky")->AddComponent<SkyTerrain>();
    // With a single entry in the list, whichever one is picked must be this sky.
    sky->skybox_material = {dusk};
    sky->objWater = water;
    world.runtime().EndBuild();
    world.Step(3);
    EXPECT_EQ(pw::RenderWorld::Current().settings.sky, dusk);
    // The fog takes the sky's horizon colour, so a change to one has to keep the other in step.
    EXPECT_EQ(pw::RenderWorld::Current().settings.fogColor, dusk.horizon);
    EXPECT_TRUE(water->activeSelf());
}

TEST_F(WorldTest, PooledEffectsGoBackToTheirPool3SecondsAfterEachEnable) {
    // The pool is static and outlives a test's world, so it is emptied both before and after use.
    ObjectPool::Clear();
    world.runtime().templates().Register("Fx", [](pw::Runtime& r) {
        pw::GameObject* go = r.CreateObject("Fx");
        go->AddComponent<AutoDestroy>();
        return go;
    });
    const pw::Template* fx = world.runtime().templates().Find("Fx");
    // The second round shows that the countdown starts afresh on each enable: a timer left over
    // from the first would have hidden the copy before 2.9 s.
    for (int round = 0; round < 2; ++round) {
        pw::GameObject* copy = ObjectPool::Spawn(*fx, {}, pw::Quat());
        world.StepSeconds(2.9);
        EXPECT_TRUE(copy->activeSelf());
        world.StepSeconds(0.15);
        EXPECT_FALSE(copy->activeSelf());
        // Still 1 after the second round, so that spawn took the waiting copy; building another
        // would have left two in the pool.
        EXPECT_EQ(ObjectPool::InactiveCount("Fx"), 1u);
    }
    ObjectPool::Clear();
}

class PreviewTest : public WorldTest {
public:
    PreviewTest() {
        // Content and the skin register are in place before the preview is built, and the step
        // afterwards lets its components start.
        content::RegisterMatchContent(world.runtime(), content::CourseData{});
        data = world.Create("DataManager")->AddComponent<DataManager>();
        world.runtime().templates().Register("Skin3Model", [](pw::Runtime& r) {
            pw::GameObject* go = r.CreateObject("Skin3Model");
            auto controller = std::make_shared<pw::AnimatorController>();
            // The test reads this parameter back after the swap to see which pose the new model
            // was given.
            controller->AddParameter("stage", pw::AnimatorParameterType::Int);
            controller->AddState("Idle", std::make_shared<pw::AnimationClip>());
            go->AddComponent<pw::Animator>()->SetController(controller);
            return go;
        });
        // The one record added here is Skin_3, which leaves Skin_5 as the skin with no record.
        data->skinRegister.listSkin.push_back(
            {PlayerSkin::Skin_3, "skin_3", world.runtime().templates().Find("Skin3Model")});
        preview = content::BuildSkinPreview(world.runtime());
        world.Step();
    }
    DataManager* data = nullptr;
    CameraDirector* preview = nullptr;
};

TEST_F(PreviewTest, SetSkinSwapsTheModelIntoTheRunningPoseAndAnUnknownSkinKeepsTheOldOne) {
    ASSERT_EQ(CameraDirector::instance.Get(), preview);
    // Held as a Ref so that it turns false once the model is destroyed; a bare pointer could not
    // show that.
    pw::Ref<pw::Transform> old = preview->transModel;
    const Vec3 at = old->localPosition();
    const pw::Quat facing = old->rotation();
    preview->SetSkin(PlayerSkin::Skin_5, true);
    EXPECT_TRUE(preview->objLayout->activeSelf());
    EXPECT_EQ(preview->transModel.Get(), old) << "no record: the previous model stays";
    // The effect was asked for with true, yet it stays hidden because no model was swapped in.
    EXPECT_FALSE(preview->objFx->activeSelf());

    preview->SetSkin(PlayerSkin::Skin_3, true);
    world.Step();
    pw::Transform* model = preview->transModel.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->gameObject()->name, "Skin3Model");
    EXPECT_FALSE(old) << "the old model is gone";
    EXPECT_EQ(model->localPosition(), at);
    // Compares the new model's local rotation with the world rotation the old one had before the
    // swap.
    EXPECT_NEAR(pw::QuatAngle(model->localRotation(), facing), 0.0f, 0.01f);
    EXPECT_EQ(preview->anim->GetInteger("stage"), 1);
    EXPECT_EQ(model->gameObject()->layer(), content::kPreviewLayer) << "only the preview camera draws it";
    EXPECT_TRUE(preview->objFx->activeSelf());
    // The same skin again, now without the effect: the flag must also switch off an effect that is
    // already showing.
    preview->SetSkin(PlayerSkin::Skin_3, false);
    EXPECT_FALSE(preview->objFx->activeSelf());
    preview->OnHide();
    EXPECT_FALSE(preview->objLayout->activeSelf());
}

}  // namespace
