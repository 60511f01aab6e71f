// The racers' scene data: every skin's animator shows each "stage" value as its own pose and
// its arm styles, the kick raises its event and resets, and the racers of "Main" carry what
// the racer classes and effects use.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "content/RacerTemplates.h"
#include "content/Scenes.h"
#include "content/SkinModels.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "match/GameManager.h"
#include "racers/BallDistance.h"
#include "racers/CharacterBase.h"
#include "racers/CharacterEvent.h"
#include "racers/Emoji.h"
#include "racers/EmojiControl.h"
#include "racers/PlayerController.h"
#include "racers/SnowBall.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace {

// Stages 4 and 10 are not in the list, so no pose is checked for them, and a position in it isn't
// the stage number: entry 4 is stage 5.
constexpr std::array kStages{0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 12};
constexpr std::array<const char*, 6> kBones{"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};

// The bones' local placement, flattened.
std::vector<float> PoseOf(pw::GameObject* model) {
    // The result is six numbers for each bone, x, y, z and then the three angles, in the order of
    // kBones: 36 for a full model. Two poses can be compared index by index only because that
    // order is fixed.
    std::vector<float> v;
    for (const char* name : kBones) {
        pw::Transform* t = model->transform()->GetChild(0);
        std::vector<pw::Transform*> todo{t};
        pw::Transform* bone = nullptr;
        // A depth-first search that starts at the model's first child, not at the model itself.
        // The first object of that name ends it, so of two bones sharing a name only one would be
        // measured.
        while (!todo.empty() && !bone) {
            pw::Transform* x = todo.back();
            todo.pop_back();
            if (x->gameObject()->name == name) bone = x;
            for (pw::Transform* c : x->children()) todo.push_back(c);
        }
        EXPECT_NE(bone, nullptr) << name;
        if (!bone) continue;
        const pw::Vec3 p = bone->localPosition(), e = bone->localEulerAngles();
        for (float f : {p.x, p.y, p.z, e.x, e.y, e.z}) v.push_back(f);
    }
    return v;
}

// The result is the largest single difference, not a sum, so the 2.0 the tests ask for means one
// coordinate or angle that differs clearly, rather than many small differences added up.
float Distance(const std::vector<float>& a, const std::vector<float>& b) {
    float d = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        float x = std::abs(a[i] - b[i]);
        // Angles of 350 and 10 differ by 340 in plain numbers but by 20 on the circle: 360 - 340.
        // Without this, two nearly equal poses on either side of 0 would look far apart.
        if (x > 180) x = 360 - x;  // angles wrap
        d = std::max(d, x);
    }
    return d;
}

struct RacerFixture : pwtest::StoreFixture {
    RacerFixture() { content::RegisterScenes(world.runtime()); }

    // A fresh model of a skin a quarter second into a stage value (and arm style).
    std::vector<float> PoseAt(int skin, int stage, float style = 0) {
        pw::GameObject* model = world.runtime().templates().Instantiate(content::SkinName(skin));
        auto* animator = model->GetComponent<pw::Animator>();
        // Both parameters are set before the first step, so the clip starts in this arm style
        // rather than changing to it midway.
        animator->SetFloat("slide_stage", style);
        animator->SetInteger("stage", stage);
        world.StepSeconds(0.25);
        std::vector<float> pose = PoseOf(model);
        pw::Object::DestroyImmediate(model);
        return pose;
    }

    pwtest::FakeServices services;
    pwtest::TestWorld world;
};

TEST_F(RacerFixture, EverySkinShowsEachStageValueAsItsOwnPose) {
    for (int skin = 0; skin < content::kSkinCount; ++skin) {
        std::vector<std::vector<float>> poses;
        for (int stage : kStages) poses.push_back(PoseAt(skin, stage));
        // Each pair is compared once: 11 stages make 55 pairs for a skin. All poses are taken 0.25
        // seconds in, so a difference comes from the clip rather than from the time.
        for (size_t i = 0; i < poses.size(); ++i)
            for (size_t j = i + 1; j < poses.size(); ++j)
                EXPECT_GT(Distance(poses[i], poses[j]), 2.0f)
                    << content::SkinName(skin) << ": stage " << kStages[i] << " looks like stage " << kStages[j];
    }
}

TEST_F(RacerFixture, TheSlideStageValuesGiveTheMovingClipsThreeArmStyles) {
    for (int stage : {1, 2, 3, 7, 12}) {
        auto a = PoseAt(3, stage, 0), b = PoseAt(3, stage, 0.5f), c = PoseAt(3, stage, 1);
        EXPECT_GT(Distance(a, b), 2.0f) << "stage " << stage;
        EXPECT_GT(Distance(b, c), 2.0f) << "stage " << stage;
        // The outer pair needs its own check: if the arms swung out at 0.5 and back at 1, a and c
        // would match while the other two comparisons passed.
        EXPECT_GT(Distance(a, c), 2.0f) << "stage " << stage;
    }
}

struct KickCounter : CharacterBase {
    int kicks = 0;
    void OnKick() override { ++kicks; }
};

TEST_F(RacerFixture, TheKickClipRaisesEventKickOnceThenResetsTheStage) {
    for (int skin = 0; skin < content::kSkinCount; ++skin) {
        pw::GameObject* model = world.runtime().templates().Instantiate(content::SkinName(skin));
        auto* racer = world.Create("Racer")->AddComponent<KickCounter>();
        racer->anim = model->GetComponent<pw::Animator>();
        // This link carries the clip's event from the model to the racer: the event component
        // passes it on to main, where OnKick counts it.
        model->GetComponent<CharacterEvent>()->main = racer;
        racer->anim->SetInteger("stage", 6);
        world.StepSeconds(0.3);
        EXPECT_EQ(racer->kicks, 0) << "the kick lands mid-clip";
        // This makes 1.8 seconds since the stage was set. Expecting exactly 1 then also shows that
        // no second kick came in that time.
        world.StepSeconds(1.5);
        EXPECT_EQ(racer->kicks, 1) << content::SkinName(skin);
        EXPECT_EQ(racer->anim->GetInteger("stage"), -1);
        EXPECT_TRUE(racer->anim->GetCurrentAnimatorStateInfo().IsName("Idle"));
    }
}

TEST_F(RacerFixture, TheRacersOfMainCarryTheirPartsAndAreRegistered) {
    store.SetInt("Level", 0);
    world.runtime().LoadScene("Main");
    world.Step(3);
    GameManager* gm = GameManager::instance.Get();
    ASSERT_TRUE(gm && gm->player);
    ASSERT_EQ(gm->listAllPlayer.size(), 4u);
    EXPECT_EQ(gm->listAllPlayer[0].Get(), gm->player.Get());
    EXPECT_TRUE(gm->fx_SnowBreak && gm->fx_Smoke && gm->fx_firework);
    for (int id = 0; id < 4; ++id) {
        SCOPED_TRACE(id);
        CharacterBase* c = gm->listAllPlayer[size_t(id)].Get();
        // A racer's place in the list is its id, with the player at 0; the colour check below
        // counts on that to tell the player, who has -1, from the others, who carry their own id.
        EXPECT_EQ(c->idCharacter, id);
        pw::GameObject* root = c->gameObject();
        EXPECT_EQ(root->tag, "Player");
        auto* trigger = root->GetComponent<pw::Collider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_TRUE(root->GetComponent<pw::Rigidbody>());
        EXPECT_TRUE(root->transform()->Find("Solid")->gameObject()->GetComponent<pw::Collider>());
        ASSERT_TRUE(c->objSnow && c->objSnowRotate && c->snowModel && c->transSnowTop && c->transCam && c->transRotate);
        EXPECT_TRUE(c->objSnow->gameObject()->GetComponent<BallDistance>());
        EXPECT_EQ(c->snowModel->gameObject()->tag, "SnowBall");
        ASSERT_TRUE(c->snowModel->gameObject()->GetComponent<SnowBall>());
        EXPECT_EQ(c->snowModel->gameObject()->GetComponent<SnowBall>()->roller.Get(), c);
        EXPECT_TRUE(c->objTrail && c->txtName && c->anim && c->mesh);
        ASSERT_TRUE(c->charEvent && c->emojiControl);
        EXPECT_EQ(c->charEvent->main.Get(), c);
        EXPECT_EQ(c->emojiControl->transFollower.Get(), c->charEvent->transHead.Get());
        EXPECT_TRUE(c->emojiControl->transLeft && c->emojiControl->transRootRight);
        EXPECT_EQ(c->mesh->material.racerColorId, id == 0 ? -1 : id);
    }
    EXPECT_TRUE(gm->player->transform()->Find(content::kBoosterGlobal));
    EXPECT_TRUE(gm->player->transform()->Find(content::kBoosterLocal));
}

TEST_F(RacerFixture, AHappyReactionShowsAHappyFaceBubbleInOneSlot) {
    world.runtime().LoadScene("Main");
    world.Step(3);
    ASSERT_TRUE(Emoji::instance);
    RemoteValues::Current().isUseEmoji = true;  // the remote defaults arrive after the scene was built
    world.Step();
    GameManager::instance->StartGame();  // bubbles belong to the race
    CharacterBase* racer = GameManager::instance->listAllPlayer[2].Get();
    racer->ShowHappy(false);
    world.Step(10);
    EmojiControl* display = racer->emojiControl.Get();
    ASSERT_TRUE(display->isShowingLeft || display->isShowingRight);
    pw::Transform* root = display->isShowingLeft ? display->transRootLeft.Get() : display->transRootRight.Get();
    ASSERT_EQ(root->childCount(), 1);
    auto* face = root->GetChild(0)->gameObject()->GetComponentInChildren<pw::Image>(true);
    std::vector<pw::Image*> images;
    root->GetChild(0)->gameObject()->GetComponentsInChildren(images);
    bool happy = false;
    // The bubble may hold several images, so it is enough that one of them shows the face.
    for (pw::Image* img : images) happy = happy || img->sprite.name == "emoji:happy";
    EXPECT_TRUE(face && happy);
    // The display stands over the racer's head on the screen.
    pw::Input& in = *pw::Input::Current();
    const pw::Vec3 head =
        pw::Camera::main()->WorldToScreenPoint(display->transform()->position(), in.screenWidth(), in.screenHeight());
    const pw::Rect anchor = root->parent()->parent()->GetComponent<pw::RectTransform>()->screenRect();
    // Half the width is added because x is the left edge: a rectangle at 100 that is 40 wide
    // centres on 120. Screen y grows upwards, so the larger y below means higher up.
    EXPECT_NEAR(anchor.x + anchor.width / 2, head.x, 2.0f);
    EXPECT_GT(anchor.y, head.y);
}

TEST_F(RacerFixture, ABallGrownOnTheRacerSitsAheadOnTheSnow) {
    pw::GameObject* go = world.runtime().templates().Instantiate(content::kPlayerRacer);
    auto* player = go->GetComponent<PlayerController>();
    for (float size : {1.0f, 10.0f}) {
        // ScaleBall is expected to give a ball of size 1 + timeRun, so sizes 1 and 10 come from
        // times 0 and 9.
        player->timeRun = size - 1;
        player->ScaleBall();
        world.Step();
        const pw::Vec3 centre = player->objSnowRotate->position();
        // A ball on ground at y = 0 has its centre one radius up, and the radius grows with the
        // size: ten times kBallRadius at size 10.
        EXPECT_NEAR(centre.y, content::kBallRadius * size, 0.01f) << "the ball rests on the ground";
        EXPECT_GT(centre.z, 0.3f) << "the ball is in front";
    }
}

}  // namespace
