#include "content/MatchTemplates.h"

#include <array>
#include <string>

#include "content/BridgeTemplates.h"
#include "content/CourseData.h"
#include "content/IslandTemplates.h"
#include "content/Palette.h"
#include "content/Shapes.h"
#include "course/ConnectorManager.h"
#include "course/MapManager.h"
#include "hazards/Animal.h"
#include "hazards/ItemGold.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleEffect.h"

namespace content {

namespace {

using pw::MeshKind;
using pw::Vec3;
namespace pal = palette;

struct AnimalLook {
    const char* name;
    AnimalName id;
    AnimalType type;
    pw::Color body, accent;
    float size;
};

const std::array<AnimalLook, 4> kAnimals{{
    {"Bear", AnimalName::Bear, AnimalType::Boss, pw::Color::FromBytes(120, 80, 50), pw::Color::FromBytes(70, 45, 30),
     1.6f},
    {"Bison", AnimalName::Bison, AnimalType::Boss, pw::Color::FromBytes(90, 64, 50),
     pw::Color::FromBytes(230, 220, 200), 1.7f},
    {"Moose", AnimalName::Moose, AnimalType::Boss, pw::Color::FromBytes(150, 110, 70),
     pw::Color::FromBytes(220, 200, 160), 1.6f},
    {"Rainbow_Blue", AnimalName::Rainbow_Blue, AnimalType::RainbowBoss, pw::Color::FromBytes(70, 120, 250),
     pw::Color::FromBytes(250, 240, 120), 2.0f},
}};

std::string AnimalTemplate(const AnimalLook& a) { return std::string("Animal_") + a.name; }

pw::GameObject* BuildAnimal(pw::Runtime& rt, const AnimalLook& a) {
    pw::GameObject* go = rt.CreateObject(AnimalTemplate(a));
    go->SetTag(a.type == AnimalType::RainbowBoss ? "RainbowBoss" : "Animal");
    auto* animal = go->AddComponent<Animal>();
    animal->type = a.type;
    animal->animalName = a.id;
    auto* box = go->AddComponent<pw::BoxCollider>(Vec3{1.4f, 1.4f, 2.2f} * a.size);
    box->SetCenter({0, 0.8f * a.size, 0});
    box->SetTrigger(true);
    pw::GameObject* model = Point(rt, "Rotate", go->transform(), {0, 0, 0});
    model->transform()->SetLocalScale(Vec3::One() * a.size);
    pw::Transform* m = model->transform();
    Shape(rt, "Body", m, MeshKind::RoundedBox, pal::Plain(a.body), {0, 0.85f, 0}, {1.0f, 0.8f, 1.5f});
    Shape(rt, "Head", m, MeshKind::RoundedBox, pal::Plain(a.body), {0, 1.2f, 0.9f}, {0.6f, 0.55f, 0.6f});
    Shape(rt, "Snout", m, MeshKind::Sphere, pal::Plain(a.accent), {0, 1.1f, 1.22f}, {0.35f, 0.28f, 0.25f});
    for (float x : {-0.3f, 0.3f}) {
        Shape(rt, "Horn", m, MeshKind::Cone, pal::Plain(a.accent), {x, 1.6f, 0.85f}, {0.18f, 0.35f, 0.18f});
        Shape(rt, "Eye", m, MeshKind::Sphere, pal::Plain(pw::Color::FromBytes(20, 20, 24)), {x * 0.7f, 1.32f, 1.19f},
              Vec3::One() * 0.1f);
        for (float z : {-0.5f, 0.5f})
            Shape(rt, "Leg", m, MeshKind::Cylinder, pal::Plain(a.accent), {x * 1.2f, 0.25f, z}, {0.25f, 0.5f, 0.25f});
    }
    return go;
}

// A standing coin whose origin is its lowest point, so it lies on the ground at y 0; it slides
// upright rather than tumbling, and a soft shadow shows under it once it has landed.
pw::GameObject* BuildCoin(pw::Runtime& rt) {
    constexpr float kRadius = 0.3f;
    pw::GameObject* go = rt.CreateObject(kCoin);
    auto* gold = go->AddComponent<ItemGold>();
    Shape(rt, "Gold", go->transform(), MeshKind::Cylinder, pal::Glow(pal::kGold, pw::Color::FromBytes(120, 80, 0)),
          {0, kRadius, 0}, {2 * kRadius, 0.1f, 2 * kRadius}, {90, 0, 0});
    pw::GameObject* shadow =
        Shape(rt, "Shadow", go->transform(), MeshKind::Cylinder, pal::Glass(pw::Color::FromBytes(20, 30, 50, 90)),
              {0, 0.01f, 0}, {0.7f, 0.01f, 0.3f});
    shadow->SetActive(false);
    auto* col = go->AddComponent<pw::SphereCollider>(kRadius);
    col->SetCenter({0, kRadius, 0});
    auto* rigid = go->AddComponent<pw::Rigidbody>();
    rigid->SetDrag(1.0f);
    rigid->SetFreezeRotation(true);
    gold->objShadow = shadow;
    gold->col = col;
    gold->rigid = rigid;
    return go;
}

pw::GameObject* Effect(pw::Runtime& rt, const char* name, pw::ParticleKind kind, pw::Color c) {
    pw::GameObject* go = rt.CreateObject(name);
    go->AddComponent<pw::ParticleEffect>(kind)->color = c;
    return go;
}

// A prepared course: a course builder with the shared templates and its own layout.
pw::GameObject* BuildPreparedCourse(pw::Runtime& rt, int n, const PreparedCourse& course, int racers) {
    pw::GameObject* go = rt.CreateObject(PreparedCourseName(n));
    auto* m = go->AddComponent<MapManager>();
    m->bridgeData = BridgeTemplates(rt);
    m->objEndgame = rt.templates().Find(kEndIsland);
    m->objArrow = rt.templates().Find(kArrow);
    m->numPlayer = racers;
    for (int id = 0; id < racers; ++id) m->listMaterial.push_back(pw::Material::Racer(id));
    m->connectorManager = ConnectorManager::ins;  // the registry of the scene the course is placed in
    m->isSpecialSetup = course.special;
    m->mapRegister = course.layout;
    return go;
}

}  // namespace

std::string PreparedCourseName(int n) { return "Course_" + std::to_string(n + 1); }

void RegisterMatchTemplates(pw::Runtime& rt, const CourseData& data) {
    pw::TemplateRegistry& t = rt.templates();
    t.Register(kCoin, BuildCoin);
    t.Register(kSmoke, [](pw::Runtime& r) {
        return Effect(r, kSmoke, pw::ParticleKind::Smoke, pw::Color::FromBytes(200, 200, 210));
    });
    t.Register(kFirework,
               [](pw::Runtime& r) { return Effect(r, kFirework, pw::ParticleKind::Fireworks, pw::Color::White()); });
    t.Register(kSnowBreak,
               [](pw::Runtime& r) { return Effect(r, kSnowBreak, pw::ParticleKind::SnowPuff, pw::Color::White()); });
    for (const AnimalLook& a : kAnimals)
        t.Register(AnimalTemplate(a), [&a](pw::Runtime& r) { return BuildAnimal(r, a); });
    for (int n = 0; n < int(data.courses.size()); ++n) {
        PreparedCourse course = data.courses[size_t(n)];
        int racers = data.racers;
        t.Register(PreparedCourseName(n),
                   [n, course, racers](pw::Runtime& r) { return BuildPreparedCourse(r, n, course, racers); });
    }
}

AnimalScripable AnimalCatalogue(pw::Runtime& rt, const CourseData& data) {
    AnimalScripable catalogue;
    for (const AnimalLook& a : kAnimals)
        catalogue.listAnimalRegister.push_back(
            {a.id, a.type, data.BossSpeed(a.name), rt.templates().Find(AnimalTemplate(a))});
    return catalogue;
}

}  // namespace content
