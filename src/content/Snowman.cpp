/*
 * Builds a decorative snowman that hops and wobbles when it is triggered. Build assembles the
 * figure and its collider and adds the component; Awake stores the rest position; callback starts
 * a cheer by setting the timer to zero; Update plays it as an offset from that rest position. A
 * negative timer means idle.
 */
#include "content/Snowman.h"

#include <cmath>
#include <numbers>

#include "audio/SoundController.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "racers/HandleInput.h"

namespace {

using pw::Color;

constexpr Color kSnow = Color::FromBytes(245, 249, 255);
constexpr Color kCoal = Color::FromBytes(35, 38, 45);
constexpr Color kCarrot = Color::FromBytes(255, 130, 30);
constexpr Color kScarf = Color::FromBytes(220, 45, 60);

void AddPart(pw::Runtime& rt, pw::Transform* parent, const char* name, std::shared_ptr<const pw::Mesh> mesh,
             Color color, const pw::Vec3& position, const pw::Vec3& scale, const pw::Vec3& euler = {}) {
    pw::GameObject* go = rt.CreateObject(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<pw::MeshRenderer>(std::move(mesh), pw::Material::Plain(color));
}

}  // namespace

Snowman* Snowman::Build(pw::Runtime& rt, const pw::Vec3& ground) {
    auto sphere = pw::MeshFactory::Unit(pw::MeshKind::Sphere);
    pw::GameObject* mound = rt.CreateObject("Snow Mound");
    // The mound is 1.2 high, so its top is 0.25 above the ground and the snowman's foot sinks in
    // by that much. As a separate object it stays still during a cheer.
    mound->transform()->SetPosition(ground + pw::Vec3{0, -0.35f, 0});
    mound->transform()->SetLocalScale({4.5f, 1.2f, 4.5f});
    mound->AddComponent<pw::MeshRenderer>(sphere, pw::Material::Plain(kSnow));

    pw::GameObject* go = rt.CreateObject("Snowman");
    go->transform()->SetPosition(ground);
    go->transform()->SetEulerAngles({0, 150, 0});  // faces the camera, nose turned towards the middle
    go->SetLayer(HandleInput::kElementLayer);
    go->SetTag(HandleInput::kElementTag);
    pw::Transform* t = go->transform();
    AddPart(rt, t, "Body", sphere, kSnow, {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f});
    AddPart(rt, t, "Chest", sphere, kSnow, {0, 1.75f, 0}, {1.1f, 1.1f, 1.1f});
    AddPart(rt, t, "Head", sphere, kSnow, {0, 2.55f, 0}, {0.8f, 0.8f, 0.8f});
    AddPart(rt, t, "Scarf", pw::MeshFactory::Unit(pw::MeshKind::Cylinder), kScarf, {0, 2.2f, 0}, {0.8f, 0.16f, 0.8f});
    AddPart(rt, t, "Nose", pw::MeshFactory::Unit(pw::MeshKind::Cone), kCarrot, {0, 2.55f, 0.55f}, {0.17f, 0.5f, 0.17f},
            {90, 0, 0});
    AddPart(rt, t, "EyeL", sphere, kCoal, {-0.17f, 2.7f, 0.34f}, {0.12f, 0.12f, 0.12f});
    AddPart(rt, t, "EyeR", sphere, kCoal, {0.17f, 2.7f, 0.34f}, {0.12f, 0.12f, 0.12f});
    AddPart(rt, t, "Button1", sphere, kCoal, {0, 1.9f, 0.53f}, {0.12f, 0.12f, 0.12f});
    AddPart(rt, t, "Button2", sphere, kCoal, {0, 1.6f, 0.55f}, {0.12f, 0.12f, 0.12f});
    // One generous volume around the whole figure, so a thumb finds it easily.
    auto* collider = go->AddComponent<pw::SphereCollider>(1.5f);
    collider->SetCenter({0, 1.5f, 0});
    // Added after the object is placed, since Awake takes the position it finds as the rest
    // position.
    auto* snowman = go->AddComponent<Snowman>();
    snowman->isInteractive = true;
    return snowman;
}

void Snowman::Awake() {
    Element::Awake();
    restPosition_ = transform()->localPosition();
}

void Snowman::callback() {
    ++cheers;
    // Restarts the motion even in mid-cheer. Offsets are measured from the rest position, so
    // repeated triggers do not add up.
    cheerTime_ = 0;
    if (SoundController* sound = SoundController::instance.Get()) sound->PlaySoundOneShot(sound->hyu);
}

void Snowman::Update() {
    if (cheerTime_ < 0) return;
    cheerTime_ += pw::Time::deltaTime();
    pw::Transform* t = transform();
    if (cheerTime_ >= kWobbleSeconds) {
        cheerTime_ = -1;
        t->SetLocalPosition(restPosition_);
        // Clears the tilt but keeps the yaw, so the figure goes on facing the way Build turned it.
        t->SetLocalEulerAngles({0, t->localEulerAngles().y, 0});
        return;
    }
    // Half a sine wave: zero at the start, kHopHeight halfway through kHopSeconds and zero again
    // at the end. After that only the tilt goes on.
    float hop =
        cheerTime_ < kHopSeconds ? kHopHeight * std::sin(std::numbers::pi_v<float> * cheerTime_ / kHopSeconds) : 0.0f;
    float fade = 1.0f - cheerTime_ / kWobbleSeconds;
    // The swing runs at 22 radians a second, about 3.5 times to and fro, and the fade falls evenly
    // to zero at kWobbleSeconds, so the final reset causes no visible jump.
    float tilt = kWobbleDegrees * fade * std::sin(cheerTime_ * 22.0f);
    t->SetLocalPosition(restPosition_ + pw::Vec3{0, hop, 0});
    t->SetLocalEulerAngles({0, t->localEulerAngles().y, tilt});
}
