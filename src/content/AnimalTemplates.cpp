/*
 * Turns a table of animal looks into templates and a catalogue. Each animal nests a root, a Rotate
 * node and a scaled Model; the Model holds the body, the trigger and the animator, while the
 * behaviour and any steering agent sit on the root. All animals share one controller, whose clips
 * address bones by the names BuildBody gives them, so bone names must change in both places.
 * RegisterAnimalTemplates has to run before AnimalCatalogue, which finds the templates by name.
 */
#include "content/AnimalTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "content/CourseData.h"
#include "content/Palette.h"
#include "content/Shapes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/nav/SteeringAgent.h"
#include "engine/physics/BoxCollider.h"
#include "hazards/AnimalBoss.h"
#include "hazards/AnimalCreep.h"
#include "hazards/AnimalEvent.h"
#include "hazards/AnimalNormal.h"
#include "hazards/RainbowBoss.h"
#include "racers/LookAtCamera.h"

namespace content {

namespace {

using pw::MeshKind;
using pw::Vec3;
namespace pal = palette;
constexpr float kPi = std::numbers::pi_v<float>;

// One row of the catalogue. The size scales the model directly, and the agent's and health bar's
// measures are multiplied by it by hand.
struct AnimalLook {
    const char* name;
    AnimalName id;
    AnimalType type;
    pw::Color body, accent;
    float size;
    float attack;  // chase radius of the boss kinds
    bool horns;
};

pw::Color C(uint8_t r, uint8_t g, uint8_t b) { return pw::Color::FromBytes(r, g, b); }

// Ids must stay unique, because Find returns the first match. The name is both the end of the
// template name and the key for BossSpeed, so renaming a row also changes which speed is looked
// up.
const std::array<AnimalLook, 16> kAnimals{{
    {"Bear", AnimalName::Bear, AnimalType::Boss, C(120, 80, 50), C(70, 45, 30), 1.6f, 8, false},
    {"Bison", AnimalName::Bison, AnimalType::Boss, C(90, 64, 50), C(230, 220, 200), 1.7f, 8, true},
    {"Moose", AnimalName::Moose, AnimalType::Boss, C(150, 110, 70), C(220, 200, 160), 1.6f, 8, true},
    {"Elephant", AnimalName::Elephant, AnimalType::Boss, C(150, 150, 165), C(235, 230, 220), 1.9f, 9, true},
    {"Lion", AnimalName::Lion, AnimalType::Boss, C(220, 160, 70), C(150, 80, 30), 1.5f, 8, false},
    {"Sheep", AnimalName::Sheep, AnimalType::Normal, C(240, 240, 235), C(60, 55, 55), 0.8f, 0, false},
    {"Cow", AnimalName::Cow, AnimalType::Normal, C(245, 245, 245), C(40, 40, 40), 1.0f, 0, true},
    {"Reindeer", AnimalName::Reindeer, AnimalType::Normal, C(150, 100, 60), C(230, 210, 170), 0.9f, 0, true},
    {"Fox", AnimalName::Fox, AnimalType::Crep, C(230, 120, 40), C(250, 245, 235), 0.6f, 0, false},
    {"Rabbit", AnimalName::Rabbit, AnimalType::Crep, C(235, 230, 225), C(240, 170, 180), 0.5f, 0, true},
    {"Penguin", AnimalName::Penguin, AnimalType::Crep, C(35, 40, 55), C(250, 170, 40), 0.55f, 0, false},
    {"Hog", AnimalName::Hog, AnimalType::Crep, C(240, 170, 170), C(200, 120, 120), 0.6f, 0, false},
    {"Rainbow_Blue", AnimalName::Rainbow_Blue, AnimalType::RainbowBoss, C(70, 120, 250), C(250, 240, 120), 1.5f, 9,
     true},
    {"Rainbow_Green", AnimalName::Rainbow_Green, AnimalType::RainbowBoss, C(70, 200, 110), C(250, 120, 200), 1.5f, 9,
     true},
    {"Rainbow_Orange", AnimalName::Rainbow_Orange, AnimalType::RainbowBoss, C(250, 150, 50), C(120, 90, 250), 1.5f, 9,
     true},
    {"Rainbow_Creepy", AnimalName::Rainbow_Creepy, AnimalType::RainbowBoss, C(130, 60, 160), C(120, 250, 120), 1.5f, 9,
     true},
}};

const AnimalLook* Find(AnimalName id) {
    for (const AnimalLook& a : kAnimals)
        if (a.id == id) return &a;
    return nullptr;
}

// One full sine per period: 0 at the start, 1 at a quarter, -1 at three quarters and 0 again at
// the end, so a looping clip closes without a jump.
float Wave(float t, float period) { return std::sin(2 * kPi * t / period); }

// Diagonal legs swing together, front left with back right, against the other pair, as in a trot.
void Legs(pw::PoseTarget& p, float swing) {
    p.SetLocalEulerAngles("LegFL", {swing, 0, 0});
    p.SetLocalEulerAngles("LegBR", {swing, 0, 0});
    p.SetLocalEulerAngles("LegFR", {-swing, 0, 0});
    p.SetLocalEulerAngles("LegBL", {-swing, 0, 0});
}

std::shared_ptr<const pw::AnimationClip> Clip(const char* name, float length, bool loop, float swing, float bob) {
    auto clip =
        std::make_shared<pw::AnimationClip>(name, length, loop, [length, swing, bob](float t, pw::PoseTarget& p) {
            // The wave's period is the clip's length, while the absolute value in the bob lifts
            // the body twice per loop. In Run (0.5 s, swing 40, bob 0.12) the legs reach 40
            // degrees at 0.125 s and -40 at 0.375 s, and the body is 0.12 up both times.
            Legs(p, swing * Wave(t, length));
            p.SetLocalPosition("Body", {0, bob * std::abs(Wave(t, length)), 0});
            p.SetLocalEulerAngles("Head", {8 * Wave(t, length), 0, 0});
        });
    return clip;
}

// Idle, walk, run, hit and fly, switched by the animal's triggers. The idle clip reports each
// loop's end, the hit clip its end.
std::shared_ptr<const pw::AnimatorController> Controller() {
    // Built on the first call and then handed to every animal, so nothing that belongs to a single
    // animal may be stored in it.
    static const std::shared_ptr<const pw::AnimatorController> shared = [] {
        auto c = std::make_shared<pw::AnimatorController>();
        // Clip returns a pointer to const, but the object behind it was created non-const, so the
        // cast is valid. The event is added here, before the controller is shared.
        auto idle = std::const_pointer_cast<pw::AnimationClip>(Clip("Idle A", 1.2f, true, 0, 0.04f));
        idle->AddEvent(1.15f, "Evt_IdleEnd");
        auto hit = std::make_shared<pw::AnimationClip>("Hit", 0.6f, false, [](float t, pw::PoseTarget& p) {
            // Half a sine over the 0.6 s: the body tips to -25 degrees and the legs to 30 at 0.3
            // s, and both are back at rest when the clip ends.
            p.SetLocalEulerAngles("Body", {-25 * std::sin(kPi * t / 0.6f), 0, 0});
            Legs(p, 30 * std::sin(kPi * t / 0.6f));
        });
        hit->AddEvent(0.58f, "HitEnd");
        auto fly = std::make_shared<pw::AnimationClip>("Fly", 0.4f, true,
                                                       [](float t, pw::PoseTarget& p) { Legs(p, 45 * Wave(t, 0.4f)); });
        c->AddState("Idle A", idle).AddState("Walk", Clip("Walk", 0.8f, true, 25, 0.06f));
        c->AddState("Run", Clip("Run", 0.5f, true, 40, 0.12f)).AddState("Hit", hit).AddState("Fly", fly);
        // Each trigger carries the name of the state it leads to, so setting "Run" moves to Run
        // from whichever state is playing, blended over 0.1 s. A new state needs its name in this
        // list to be reachable this way.
        for (const char* trigger : {"Idle A", "Walk", "Run", "Hit", "Fly"}) {
            c->AddParameter(trigger, pw::AnimatorParameterType::Trigger);
            auto& tr = c->AddAnyStateTransition(trigger);
            tr.conditions.push_back({pw::AnimatorConditionMode::If, trigger, 0});
            tr.duration = 0.1f;
        }
        // Hit does not loop and has no condition for leaving: once the clip has played through,
        // the animal goes back to walking by itself.
        auto& back = c->AddTransition("Hit", "Walk");
        back.hasExitTime = true;
        back.exitTime = 1;
        c->defaultState = "Idle A";
        return c;
    }();
    return shared;
}

void BuildBody(pw::Runtime& rt, pw::Transform* m, const AnimalLook& a) {
    pw::Material body = pal::Plain(a.body), accent = pal::Plain(a.accent);
    // The bone rests at the origin because the clips write Body's local position outright; the
    // torso's height is therefore put on the child mesh. The head hangs from this bone and bobs
    // with it, while the legs hang from the model and keep their height.
    pw::Transform* trunk = Point(rt, "Body", m, {0, 0, 0})->transform();
    Shape(rt, "Torso", trunk, MeshKind::RoundedBox, body, {0, 0.85f, 0}, {1.0f, 0.8f, 1.5f});
    pw::Transform* head = Point(rt, "Head", trunk, {0, 1.2f, 0.9f})->transform();
    Shape(rt, "Skull", head, MeshKind::RoundedBox, body, {0, 0, 0}, {0.6f, 0.55f, 0.6f});
    Shape(rt, "Snout", head, MeshKind::Sphere, accent, {0, -0.1f, 0.32f}, {0.35f, 0.28f, 0.25f});
    for (float x : {-0.3f, 0.3f}) {
        if (a.horns) Shape(rt, "Horn", head, MeshKind::Cone, accent, {x, 0.4f, -0.05f}, {0.18f, 0.35f, 0.18f});
        Shape(rt, "Eye", head, MeshKind::Sphere, pal::Plain(C(20, 20, 24)), {x * 0.7f, 0.12f, 0.29f},
              Vec3::One() * 0.1f);
    }
    const std::array<const char*, 4> legs{"LegFL", "LegFR", "LegBL", "LegBR"};
    for (int i = 0; i < 4; ++i) {
        // Odd entries are on the right and the first two in front, matching the order of the
        // names: i = 2 is LegBL, at x -0.36 and z -0.5.
        float x = i % 2 ? 0.36f : -0.36f, z = i < 2 ? 0.5f : -0.5f;
        pw::Transform* leg = Point(rt, legs[size_t(i)], m, {x, 0.5f, z})->transform();
        // The bone is the hip at height 0.5 and the mesh hangs below it, from 0.5 down to 0, so a
        // swing turns the leg about its top.
        Shape(rt, "Leg", leg, MeshKind::Cylinder, accent, {0, -0.25f, 0}, {0.25f, 0.5f, 0.25f});
    }
}

// The bar over a rainbow boss: a dark frame and a fill that shrinks towards its left end.
pw::Transform* HealthBar(pw::Runtime& rt, pw::Transform* root, float height) {
    pw::GameObject* bar = Point(rt, "HpBar", root, {0, height, 0});
    bar->AddComponent<LookAtCamera>();
    Shape(rt, "Frame", bar->transform(), MeshKind::Box, pal::Plain(C(30, 30, 40)), {0, 0, 0.02f}, {2.6f, 0.34f, 0.05f});
    // The pivot is the bar's left end and the mesh is centred 1.25 to its right, so scaling x
    // keeps the left end in place: at scale 1 the fill spans -1.25 to 1.25, at 0.5 it spans -1.25
    // to 0.
    pw::GameObject* fill = Point(rt, "Fill", bar->transform(), {-1.25f, 0, 0});
    Shape(rt, "FillBar", fill->transform(), MeshKind::Box, pal::Glow(pal::kRed, C(140, 20, 20)), {1.25f, 0, 0},
          {2.5f, 0.24f, 0.06f});
    fill->transform()->SetLocalScale({RainbowBoss::scaleHpMax, 1, 1});
    return fill->transform();
}

// Adds the behaviour for the row's type. BuildAnimal uses the result without testing it, so a type
// added to the table needs a case here.
Animal* AddKind(pw::GameObject* go, const AnimalLook& a) {
    switch (a.type) {
        case AnimalType::Boss: {
            auto* boss = go->AddComponent<AnimalBoss>();
            boss->distanceAttack = a.attack;
            return boss;
        }
        case AnimalType::RainbowBoss: {
            auto* boss = go->AddComponent<RainbowBoss>();
            boss->distanceAttack = a.attack;
            return boss;
        }
        case AnimalType::Normal:
            return go->AddComponent<AnimalNormal>();
        case AnimalType::Crep:
            return go->AddComponent<AnimalCreep>();
    }
    return nullptr;
}

pw::GameObject* BuildAnimal(pw::Runtime& rt, const AnimalLook& a) {
    const char* tag = a.type == AnimalType::RainbowBoss ? "RainbowBoss" : "Animal";
    pw::GameObject* go = rt.CreateObject(AnimalTemplateName(a.id));
    go->SetTag(tag);
    pw::GameObject* rotate = Point(rt, "Rotate", go->transform(), {0, 0, 0});
    pw::GameObject* model = Point(rt, "Model", rotate->transform(), {0, 0, 0});
    // Both the root and the model carry the tag, since the trigger collider sits on the model.
    model->SetTag(tag);
    model->transform()->SetLocalScale(Vec3::One() * a.size);
    BuildBody(rt, model->transform(), a);
    auto* box = model->AddComponent<pw::BoxCollider>(Vec3{1.2f, 1.4f, 2.0f});
    box->SetCenter({0, 0.8f, 0});
    box->SetTrigger(true);
    auto* animator = model->AddComponent<pw::Animator>();
    animator->SetController(Controller());
    animator->poseOnlyDrawn = true;  // the posed bones carry meshes; the trigger sits on the model
    model->AddComponent<AnimalEvent>();
    Animal* animal = AddKind(go, a);
    animal->type = a.type;
    animal->animalName = a.id;
    animal->trans = go->transform();
    animal->transRotate = rotate->transform();
    animal->anim = animator;
    if (a.type != AnimalType::Crep) {
        auto* agent = go->AddComponent<pw::SteeringAgent>();
        // The agent is on the unscaled root, so the size is applied here: a Sheep of 0.8 gets a
        // radius of 0.48 and stops 1.6 short. Creeps get no agent at all.
        agent->radius = 0.6f * a.size;
        agent->speed = a.type == AnimalType::Normal ? 3.0f : 4.0f;
        // A normal animal stops a body length short of the one it walks behind.
        if (a.type == AnimalType::Normal) agent->stoppingDistance = 2.0f * a.size;
        animal->agent = agent;
    }
    if (auto* rainbow = dynamic_cast<RainbowBoss*>(animal))
        rainbow->transHpBar = HealthBar(rt, go->transform(), 1.5f * a.size * 1.9f + 0.4f);
    return go;
}

}  // namespace

std::string AnimalTemplateName(AnimalName name) {
    const AnimalLook* a = Find(name);
    return std::string("Animal_") + (a ? a->name : "None");
}

void RegisterAnimalTemplates(pw::Runtime& rt) {
    // The builder keeps a reference to its row, which is valid for later builds because the table
    // has static storage.
    for (const AnimalLook& a : kAnimals)
        rt.templates().Register(AnimalTemplateName(a.id), [&a](pw::Runtime& r) { return BuildAnimal(r, a); });
}

AnimalRegister AnimalCatalogue(pw::Runtime& rt, const CourseData& data) {
    AnimalRegister catalogue;
    // Entries follow the table's order, and each takes its speed from the course data by the row's
    // name.
    for (const AnimalLook& a : kAnimals)
        catalogue.listAnimalRegister.push_back(
            {a.id, a.type, data.BossSpeed(a.name), rt.templates().Find(AnimalTemplateName(a.id))});
    return catalogue;
}

}  // namespace content
