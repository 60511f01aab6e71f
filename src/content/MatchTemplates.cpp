/*
 * Registers builders for the match's templates under fixed names, from which the scene setup later
 * looks them up. The coin and effect builders need only the runtime, while a prepared course also
 * captures its index, layout and racer count. Building a course looks up other templates and the
 * current connector registry, so those must exist by the time its builder runs.
 */
#include "content/MatchTemplates.h"

#include <array>
#include <string>

#include "content/AnimalTemplates.h"
#include "content/BridgeTemplates.h"
#include "content/CourseData.h"
#include "content/DollStageTemplates.h"
#include "content/IslandTemplates.h"
#include "content/Palette.h"
#include "content/Shapes.h"
#include "course/ConnectorManager.h"
#include "course/MapManager.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "hazards/ItemGold.h"

namespace content {

namespace {

using pw::MeshKind;
using pw::Vec3;
namespace pal = palette;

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
    // Raised by the radius like the visible disc: the sphere spans y 0 to 0.6, so its lowest point
    // meets the object's origin.
    col->SetCenter({0, kRadius, 0});
    auto* rigid = go->AddComponent<pw::Rigidbody>();
    rigid->SetDrag(1.0f);
    rigid->SetFreezeRotation(true);
    // ItemGold gets its shadow, collider and body here, so a part added or replaced above must be
    // handed over too.
    gold->objShadow = shadow;
    gold->col = col;
    gold->rigid = rigid;
    return go;
}

// Sets no position, leaving placement to whoever instantiates the effect.
pw::GameObject* Effect(pw::Runtime& rt, const char* name, pw::ParticleKind kind, pw::Color c) {
    pw::GameObject* go = rt.CreateObject(name);
    go->AddComponent<pw::ParticleEffect>(kind)->color = c;
    return go;
}

// A prepared course: a course builder with the shared templates and its own layout.
pw::GameObject* BuildPreparedCourse(pw::Runtime& rt, int n, const PreparedCourse& course, int racers) {
    pw::GameObject* go = rt.CreateObject(PreparedCourseName(n));
    auto* m = go->AddComponent<MapManager>();
    // The shared settings match those SetupBuilder gives the scene's own generator; keep the two
    // in step.
    m->bridgeData = BridgeTemplates(rt);
    m->objEndgame = rt.templates().Find(kEndIsland);
    m->objArrow = rt.templates().Find(kArrow);
    m->numPlayer = racers;
    // The index in the list is the racer id, so the order matters: entry 0 is the player's
    // material.
    for (int id = 0; id < racers; ++id) m->listMaterial.push_back(pw::Material::Racer(id));
    // Read when the builder runs, not at registration, so the scene must create its
    // ConnectorManager first.
    m->connectorManager = ConnectorManager::instance;  // the registry of the scene the course is placed in
    m->isSpecialSetup = course.special;
    m->mapRegister = course.layout;
    return go;
}

}  // namespace

// Index 0 gives "Course_1"; registration and the scene's lookup both go through here, so the names
// agree.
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
    RegisterAnimalTemplates(rt);
    RegisterDollStageTemplates(rt);
    for (int n = 0; n < int(data.courses.size()); ++n) {
        // The builder captures copies of the course and racer count, so it doesn't depend on
        // `data` staying alive after this call.
        PreparedCourse course = data.courses[size_t(n)];
        int racers = data.racers;
        t.Register(PreparedCourseName(n),
                   [n, course, racers](pw::Runtime& r) { return BuildPreparedCourse(r, n, course, racers); });
    }
}

}  // namespace content
