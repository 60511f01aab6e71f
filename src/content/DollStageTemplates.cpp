/*
 * Builds the doll stage's pieces out of simple shapes and hands their moving parts to the
 * components that drive them. The snowball is registered as a template; the doll, soldiers and
 * barriers are built directly under the given root. PlaceSoldier looks the snowball up while it
 * builds, and the barrier it adds looks up "Smoke", so both templates have to be registered before
 * a soldier is placed. Soldiers share one animator controller, whose clips turn a child object by
 * its name.
 */
#include "content/DollStageTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "content/Palette.h"
#include "content/Shapes.h"
#include "course/IslandManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/TextMesh.h"
#include "hazards/CheckDoll.h"
#include "hazards/Doll.h"
#include "hazards/DollBarrier.h"
#include "hazards/DollGuard.h"
#include "hazards/DollGuardModel.h"
#include "hazards/SnowShot.h"
#include "localisation/AutoChangeTextWorld.h"

namespace content {

namespace {

using pw::MeshKind;
using pw::Vec3;
namespace pal = palette;
constexpr float kPi = std::numbers::pi_v<float>;

pw::Color C(uint8_t r, uint8_t g, uint8_t b) { return pw::Color::FromBytes(r, g, b); }

// The root carries SnowShot, while the child ball carries the shape, the tag and the trigger
// collider, so the tag is found on the collider's own object.
pw::GameObject* BuildSnowBullet(pw::Runtime& rt) {
    pw::GameObject* go = rt.CreateObject(kSnowBullet);
    go->AddComponent<SnowShot>();
    pw::GameObject* ball = Shape(rt, "Ball", go->transform(), MeshKind::Sphere, pal::Plain(pw::Color::White()),
                                 {0, 0, 0}, Vec3::One() * 0.45f);
    ball->SetTag("SnowBullet");
    ball->AddComponent<pw::SphereCollider>(0.5f)->SetTrigger(true);
    ball->AddComponent<pw::Rigidbody>()->SetKinematic(true);
    return go;
}

// The throw: the arm swings back, the ball appears in the hand, the arm swings forward and lets go.
std::shared_ptr<const pw::AnimatorController> SoldierController() {
    static const std::shared_ptr<const pw::AnimatorController> shared = [] {
        auto c = std::make_shared<pw::AnimatorController>();
        // One full sine period lasts exactly the clip's 1.6 s, so the loop joins at 0 degrees
        // without a jump. "Arm" must match the name PlaceSoldier gives the shoulder pivot.
        auto idle = std::make_shared<pw::AnimationClip>("Idle", 1.6f, true, [](float t, pw::PoseTarget& p) {
            p.SetLocalEulerAngles("Arm", {10 * std::sin(2 * kPi * t / 1.6f), 0, 0});
        });
        auto thr = std::make_shared<pw::AnimationClip>("Throw", 1.0f, false, [](float t, pw::PoseTarget& p) {
            // back climbs to 1 at 0.45 s and is gone by 0.65 s; fwd is half a sine wave from 0.45
            // s to 1 s. Their sum takes the arm from -150 degrees at 0.45 s through about 15 at
            // 0.6 s (-37.5 + 52.9) to 70 at 0.725 s, then back to 0, where Idle starts.
            float back = t < 0.45f ? t / 0.45f : std::max(0.0f, 1 - (t - 0.45f) / 0.2f);
            float fwd = t < 0.45f ? 0 : std::sin(kPi * std::min(1.0f, (t - 0.45f) / 0.55f));
            p.SetLocalEulerAngles("Arm", {-150 * back + 70 * fwd, 0, 0});
        });
        // At 0.2 s the arm is about 67 degrees back; 0.6 s falls in the forward swing. The names
        // are plain strings, so a spelling changed here has to change wherever they are handled.
        thr->AddEvent(0.2f, "SpawnSnow");
        thr->AddEvent(0.6f, "ThowSnow");
        c->AddState("Idle", idle).AddState("Throw", thr);
        auto& back = c->AddTransition("Throw", "Idle");
        // Throw returns to Idle by itself once its clip has run. No transition leads the other
        // way, so the throw has to be started from outside this controller.
        back.hasExitTime = true;
        c->defaultState = "Idle";
        return c;
    }();
    return shared;
}

void Barrier(pw::Runtime& rt, pw::Transform* root, pw::GameObject* soldier, Vec3 at, float yaw) {
    pw::GameObject* go = Point(rt, "Barrier", root, at);
    go->transform()->SetLocalEulerAngles({0, yaw, 0});
    go->AddComponent<CheckDoll>();
    auto* barrier = go->AddComponent<DollBarrier>();
    pw::Material stripe = pal::Plain(pal::kRed), white = pal::Plain(pw::Color::White());
    for (float x : {-1.1f, 1.1f})
        Shape(rt, "Post", go->transform(), MeshKind::Cylinder, white, {x, 0.5f, 0}, {0.18f, 1.0f, 0.18f});
    Shape(rt, "Rail", go->transform(), MeshKind::Box, stripe, {0, 0.85f, 0}, {2.4f, 0.22f, 0.12f});
    Shape(rt, "Rail", go->transform(), MeshKind::Box, white, {0, 0.5f, 0}, {2.4f, 0.16f, 0.1f});
    // The trigger is 1.6 high around a centre at 0.8, so it stands on the ground, and it reaches
    // 0.5 to either side of the thin rails, so an overlap begins before the bars.
    auto* trigger = go->AddComponent<pw::BoxCollider>(Vec3{2.6f, 1.6f, 1.0f});
    trigger->SetCenter({0, 0.8f, 0});
    trigger->SetTrigger(true);
    pw::GameObject* text = Point(rt, "Message", go->transform(), {0, 2.0f, 0});
    auto* label = text->AddComponent<pw::TextMesh>();
    label->faceCamera = true;
    label->characterSize = 0.14f;
    label->color = C(255, 230, 90);
    text->AddComponent<AutoChangeTextWorld>()->id_text = kBarrierTextKey;
    // Scale zero hides the message until its transform, handed to DollBarrier below, is scaled up.
    text->transform()->SetLocalScale({0, 0, 0});
    barrier->transText = text->transform();
    barrier->fx_Smoke = rt.templates().Find("Smoke");
    barrier->objSoldier = soldier;
}

}  // namespace

void RegisterDollStageTemplates(pw::Runtime& rt) { rt.templates().Register(kSnowBullet, BuildSnowBullet); }

void PlaceDoll(pw::Runtime& rt, pw::Transform* root, IslandManager* island, Vec3 at, float yaw, bool isSound) {
    pw::GameObject* doll = Point(rt, "Doll", root, at);
    doll->transform()->SetLocalEulerAngles({0, yaw, 0});
    doll->AddComponent<CheckDoll>();
    Shape(rt, "Dress", doll->transform(), MeshKind::Cone, pal::Plain(pal::kDoll), {0, 1.6f, 0}, {2.4f, 3.2f, 2.4f});
    Shape(rt, "Collar", doll->transform(), MeshKind::Cylinder, pal::Plain(C(250, 230, 90)), {0, 3.1f, 0},
          {1.1f, 0.2f, 1.1f});
    // The head has its own pivot so that it can turn while the dress stays still; the beam hangs
    // under it and sweeps along.
    pw::GameObject* head = Point(rt, "HeadPivot", doll->transform(), {0, 3.8f, 0});
    // The head's forward axis (+z) is the back of the head: the face and the beam look along -z.
    Shape(rt, "Head", head->transform(), MeshKind::Sphere, pal::Plain(C(250, 214, 180)), {0, 0, 0}, Vec3::One() * 1.5f);
    Shape(rt, "Hair", head->transform(), MeshKind::Sphere, pal::Plain(C(40, 30, 30)), {0, 0.25f, 0.2f},
          {1.6f, 1.3f, 1.5f});
    for (float x : {-0.3f, 0.3f})
        Shape(rt, "Eye", head->transform(), MeshKind::Sphere, pal::Glow(pal::kRed, C(200, 0, 0)), {x, 0.1f, -0.68f},
              Vec3::One() * 0.2f);
    pw::GameObject* beam = Point(rt, "Beam", head->transform(), {0, -3.75f, 0});
    // A flat sheet on the ground, as wide as the catch cone at the reach's end when fully open.
    const float wide = 2 * Doll::kReach * std::tan(Doll::kConeDegrees * kPi / 180) / Doll::kBeamOpen;
    // The parent scales this sheet's width, so dividing by Doll::kBeamOpen cancels that scale when
    // the beam is open. Centring it half a reach along -z makes it run from the doll to the full
    // reach.
    Shape(rt, "Scan", beam->transform(), MeshKind::Box, pal::Glass(pw::Color::FromBytes(255, 60, 60, 110)),
          {0, 0.03f, -Doll::kReach / 2}, {wide, 0.02f, Doll::kReach});
    beam->transform()->SetLocalScale({0, 1, 1});
    auto* d = doll->AddComponent<Doll>();
    d->objLaser = beam->transform();
    d->transHead = head->transform();
    d->mainIsland = island;
    d->isSound = isSound;
}

void PlaceSoldier(pw::Runtime& rt, pw::Transform* root, IslandManager* island, Vec3 at, float yaw, int look) {
    const std::array<MeshKind, 3> masks{MeshKind::Sphere, MeshKind::Cone, MeshKind::Box};
    pw::GameObject* go = Point(rt, "Soldier", root, at);
    go->transform()->SetLocalEulerAngles({0, yaw, 0});
    go->transform()->SetLocalScale(Vec3::One() * 1.3f);
    pw::Material suit = pal::Plain(pal::kGuard);
    Shape(rt, "Body", go->transform(), MeshKind::Capsule, suit, {0, 1.0f, 0}, {0.8f, 0.55f, 0.8f});
    Shape(rt, "Head", go->transform(), MeshKind::Sphere, suit, {0, 1.95f, 0}, Vec3::One() * 0.7f);
    // look wraps round: 0, 1 and 2 give sphere, cone and box, and 3 is a sphere again. It must not
    // be negative, because -1 % 3 stays -1 and would turn into a huge index.
    MeshKind mask = masks[size_t(look % 3)];
    Shape(rt, "Mask", go->transform(), mask, pal::Plain(C(30, 30, 40)), {0, 1.95f, 0.33f}, {0.3f, 0.3f, 0.1f},
          mask == MeshKind::Cone ? Vec3{90, 0, 0} : Vec3{});
    // The pivot sits at the shoulder with the sleeve and hand below it, so turning this one object
    // swings both.
    pw::GameObject* arm = Point(rt, "Arm", go->transform(), {0.45f, 1.45f, 0});
    Shape(rt, "Sleeve", arm->transform(), MeshKind::Capsule, suit, {0, -0.3f, 0}, {0.22f, 0.35f, 0.22f});
    pw::GameObject* hand = Point(rt, "Hand", arm->transform(), {0, -0.7f, 0});
    auto* soldier = go->AddComponent<DollGuard>();
    auto* animator = go->AddComponent<pw::Animator>();
    animator->SetController(SoldierController());
    go->AddComponent<DollGuardModel>()->manager = soldier;
    go->AddComponent<CheckDoll>();
    soldier->anim = animator;
    soldier->objSnow = rt.templates().Find(kSnowBullet);
    soldier->transHand = hand->transform();
    soldier->mainIsland = island;
    // The barrier stands between the soldier and the racers' lane.
    Vec3 forward = pw::Rotate(pw::EulerToQuat({0, yaw, 0}), Vec3::Forward());
    // The barrier goes under root, not under the soldier, so the soldier's 1.3 scale leaves its
    // size and the 1.6 distance alone. With yaw 0 it stands 1.6 further along z.
    Barrier(rt, root, go, at + forward * 1.6f, yaw);
}

}  // namespace content
