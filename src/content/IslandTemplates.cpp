#include "content/IslandTemplates.h"

#include <array>
#include <string>
#include <vector>

#include "content/AnimalTemplates.h"
#include "content/DollStageTemplates.h"
#include "content/GameLayers.h"
#include "content/Palette.h"
#include "content/Shapes.h"
#include "course/IslandManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/TextMesh.h"
#include "hazards/Animal.h"
#include "hazards/AnimalHerd.h"
#include "racers/ScoreZone.h"

namespace content {

namespace {

using pw::MeshKind;
using pw::Vec3;
namespace pal = palette;

constexpr float kWidth = 18;  // wide enough for every lane's bridge
constexpr float kGateBeamRounding = 0.1f;

// A piece of ground beside the main slab (x, z of its centre, width, depth).
struct Lobe {
    // A lobe has to overlap the main slab, whose edge is at x 9. One centred at 10.5 with a width
    // of 4 spans 8.5 to 12.5, so it reaches half a unit into the slab and leaves no gap to fall
    // through.
    float x, z, w, d;
};

// A Doll island needs at least one lobe, because the doll stands on the first. Soldiers puts one
// soldier beside each lobe.
enum class Stage { None, Doll, Soldiers };

// A small animal standing on the island (x, z on the island, facing yaw degrees).
struct HerdSpot {
    AnimalName name;
    float x, z, yaw;
};

struct IslandSpec {
    float length;
    std::vector<Lobe> lobes;
    bool boss;
    Stage stage;
    std::vector<HerdSpot> herd;
    bool trap = false;  // a patch of ice spikes before the far edge
};

// Small animals among the way points, where racers roll their snow, and clear of the near edge
// where racers step off a bridge with no ball yet. Normal animals walk in a line in this order.
const std::vector<HerdSpot> kSheepMeadow{{AnimalName::Sheep, 2.5f, 8.0f, 150},
                                         {AnimalName::Sheep, 3.6f, 9.4f, 160},
                                         {AnimalName::Sheep, 2.0f, 10.6f, 140},
                                         {AnimalName::Rabbit, -2.0f, 13.5f, 200}};
const std::vector<HerdSpot> kCreepField{{AnimalName::Fox, -3.0f, 8.5f, 120},
                                        {AnimalName::Penguin, 3.0f, 13.5f, 220},
                                        {AnimalName::Rabbit, -0.5f, 17.0f, 180}};
const std::vector<HerdSpot> kReindeerPair{{AnimalName::Reindeer, 2.5f, 9.0f, 200},
                                          {AnimalName::Reindeer, 3.8f, 10.6f, 210},
                                          {AnimalName::Hog, -1.5f, 15.0f, 150}};

const std::array<IslandSpec, kIslandTemplates> kSpecs{{
    // The start island holds no boss: it is too small to get away from one, and also where a
    // generated course may draw it later on (a layout that wants a boss names a larger island).
    {14, {{-10.5f, 7, 4, 7}, {10.5f, 7, 4, 7}}, false, Stage::None, {}},
    {18, {{-10.5f, 8, 5, 9}}, true, Stage::None, kSheepMeadow},
    {22, {{-10, 7, 4, 7}, {10, 14, 4, 7}}, true, Stage::None, kCreepField},
    {16, {{10.5f, 6, 5, 8}}, false, Stage::None, {}, true},
    {20, {{-10, 5, 4, 6}, {10.5f, 13, 5, 8}}, true, Stage::None, kReindeerPair},
    {26, {{11, 14, 6, 9}}, false, Stage::Doll, {}},
    {26, {{-11, 14, 6, 9}}, false, Stage::Doll, {}},
    {24, {{-10.5f, 8, 5, 6}, {10.5f, 16, 5, 6}}, false, Stage::Soldiers, {}},
    {24, {{-10.5f, 12, 5, 10}}, false, Stage::Soldiers, {}, true},
    {26, {{-10.5f, 8, 5, 6}, {10.5f, 8, 5, 6}, {10.5f, 18, 5, 6}}, false, Stage::Soldiers, {}},
}};

// The decoration of one season: merged meshes by look.
struct Deco {
    // The meshes are shared and constant, so the objects built from them can use the same mesh
    // without a copy.
    std::vector<std::pair<std::shared_ptr<const pw::Mesh>, pw::Material>> parts;
};

// All sizes and heights grow with h from the foot at the given place. With h 1 the trunk reaches
// from 0 to 0.8, the cones from 0.6 to 2.0 and from 1.5 to 2.7, and the snow cap from 2.3 to 2.8,
// so each part overlaps the one below it.
void AddTree(MeshGroup& trunk, MeshGroup& pine, MeshGroup& snowCap, Vec3 at, float h) {
    trunk.Add(MeshKind::Cylinder, at + Vec3{0, 0.4f * h, 0}, {0.35f * h, 0.8f * h, 0.35f * h});
    pine.Add(MeshKind::Cone, at + Vec3{0, 1.3f * h, 0}, {1.6f * h, 1.4f * h, 1.6f * h});
    pine.Add(MeshKind::Cone, at + Vec3{0, 2.1f * h, 0}, {1.15f * h, 1.2f * h, 1.15f * h});
    snowCap.Add(MeshKind::Cone, at + Vec3{0, 2.55f * h, 0}, {0.6f * h, 0.5f * h, 0.6f * h});
}

// Places for trees: on the lobes and along the near corners, never over a lane's landing.
std::vector<Vec3> TreeSpots(const IslandSpec& s) {
    std::vector<Vec3> spots;
    for (const Lobe& l : s.lobes) {
        // The side points away from the slab, so one tree goes to the outer near part of the lobe
        // and the other to the inner far part. The lobe {-10.5, 7, 4, 7} gets trees at x -11.3, z
        // 5.25 and at x -9.9, z 9.1.
        float side = l.x < 0 ? -1.0f : 1.0f;
        spots.push_back({l.x + side * 0.8f, 0, l.z - l.d * 0.25f});
        spots.push_back({l.x - side * 0.6f, 0, l.z + l.d * 0.3f});
    }
    return spots;
}

// Sorts the shapes into one group per look, so that each look ends up as a single mesh. Trees and
// drifts are the same in both seasons; the flag chooses between rocks and the baubles, presents
// and snowman.
Deco BuildDeco(const IslandSpec& s, bool noel) {
    MeshGroup trunk, pine, cap, rock, red, gold, white, orange, drift;
    // Low drifts give the flat snow some relief.
    for (Vec3 d : {Vec3{-4.5f, 0, 0.3f}, Vec3{5, 0, 0.62f}, Vec3{-0.5f, 0, 0.85f}})
        drift.Add(MeshKind::Sphere, {d.x, 0, d.z * s.length}, {3.0f, 0.35f, 2.2f});
    std::vector<Vec3> spots = TreeSpots(s);
    for (size_t i = 0; i < spots.size(); ++i) {
        // The height comes from the index instead of a random number, so both seasons get the same
        // trees. The values go round 1.0, 1.25 and 1.5.
        float h = 1.0f + 0.25f * float((i * 7) % 3);
        AddTree(trunk, pine, cap, spots[i], h);
        if (noel) {
            Vec3 t = spots[i];
            red.Add(MeshKind::Sphere, t + Vec3{0.45f * h, 1.1f * h, -0.3f * h}, Vec3::One() * 0.28f);
            red.Add(MeshKind::Sphere, t + Vec3{-0.35f * h, 1.9f * h, -0.25f * h}, Vec3::One() * 0.24f);
            gold.Add(MeshKind::Sphere, t + Vec3{-0.4f * h, 1.2f * h, 0.35f * h}, Vec3::One() * 0.26f);
            gold.Add(MeshKind::Sphere, t + Vec3{0, 2.95f * h, 0}, Vec3::One() * 0.35f);  // the star
        } else {
            rock.Add(MeshKind::Sphere, spots[i] + Vec3{0.9f, 0.15f, -0.7f}, {0.9f, 0.5f, 0.7f});
        }
    }
    // Off the lanes: presents and a snowman (or rocks) on the first side lobe.
    Vec3 at = s.lobes.empty() ? Vec3{-10.5f, 0, 3} : Vec3{s.lobes[0].x, 0, s.lobes[0].z};
    if (s.lobes.empty()) {
        AddTree(trunk, pine, cap, at, 1.2f);
        AddTree(trunk, pine, cap, {10.5f, 0, 3}, 1.0f);
    }
    if (noel) {
        red.Add(MeshKind::Box, at + Vec3{0.6f, 0.35f, -0.6f}, {0.7f, 0.7f, 0.7f}, {0, 20, 0});
        gold.Add(MeshKind::Box, at + Vec3{-0.5f, 0.25f, -1.1f}, {0.5f, 0.5f, 0.5f}, {0, -15, 0});
        Vec3 man = at + Vec3{0, 0, 1.2f};
        white.Add(MeshKind::Sphere, man + Vec3{0, 0.5f, 0}, Vec3::One() * 1.0f);
        white.Add(MeshKind::Sphere, man + Vec3{0, 1.25f, 0}, Vec3::One() * 0.7f);
        orange.Add(MeshKind::Cone, man + Vec3{0, 1.3f, -0.4f}, {0.12f, 0.35f, 0.12f}, {-90, 0, 0});
    } else {
        rock.Add(MeshKind::Sphere, at + Vec3{0.4f, 0.1f, 1.3f}, {1.2f, 0.5f, 0.9f});
    }
    Deco d;
    auto put = [&](const MeshGroup& g, pw::Material m) {
        // Each season leaves some groups empty, and those would only add objects with nothing to
        // draw.
        if (!g.empty()) d.parts.emplace_back(g.Build(), m);
    };
    put(trunk, pal::Plain(pal::kWood));
    put(pine, pal::Plain(pal::kPine));
    put(cap, pal::Plain(pal::kSnow));
    put(rock, pal::Plain(pal::kRock));
    put(red, pal::Plain(pal::kRed));
    put(gold, pal::Glow(pal::kGold, pw::Color::FromBytes(90, 60, 0)));
    put(white, pal::Plain(pal::kSnow));
    put(orange, pal::Plain(pal::kDoll));
    put(drift, pal::Plain(pw::Color::FromBytes(196, 210, 236)));
    return d;
}

// The snow slab and its icy cliff, with the walkable collider on the ground layer.
void Ground(pw::Runtime& rt, pw::Transform* parent, const char* name, Vec3 centre, float w, float d) {
    // The slab is 0.7 thick and its centre lies 0.35 down, which puts the walkable top exactly at
    // the height of the given centre.
    pw::GameObject* top = Shape(rt, name, parent, MeshKind::RoundedBox, pal::Plain(pal::kSnow),
                                centre + Vec3{0, -0.35f, 0}, {w, 0.7f, d});
    // The player's ground mask includes this layer; on the default layer the slab would not count
    // as ground for the player.
    top->SetLayer(kGroundLayer);
    top->AddComponent<pw::BoxCollider>();
    // The cliff reaches from 6.6 to 0.6 below the surface, so it runs 0.1 into the slab above it
    // and shows no seam. It is 0.4 narrower on each side, which leaves the snow as an overhang.
    Shape(rt, std::string(name) + "_Cliff", parent, MeshKind::RoundedBox, pal::Plain(pal::kCliff),
          centre + Vec3{0, -3.6f, 0}, {w - 0.8f, 6.0f, d - 0.8f});
}

// The doll at the far side of its stage and the start and finish lines.
void DollStage(pw::Runtime& rt, pw::Transform* root, IslandManager* island, const IslandSpec& s) {
    const Lobe& lobe = s.lobes.front();
    PlaceDoll(rt, root, island, {lobe.x, 0, lobe.z}, lobe.x > 0 ? -90.0f : 90.0f, true);
    for (float z : {4.0f, s.length - 5.0f})
        Shape(rt, "StageLine", root, MeshKind::Box, pal::Glow(pal::kRed, pw::Color::FromBytes(120, 0, 0)),
              {0, 0.02f, z}, {kWidth - 1, 0.05f, 0.35f});
}

// A soldier on the slab's edge beside each lobe, in sight of the racers they aim at.
void SoldierStage(pw::Runtime& rt, pw::Transform* root, IslandManager* island, const IslandSpec& s) {
    int n = 0;
    for (const Lobe& l : s.lobes) {
        float x = l.x < 0 ? -kWidth / 2 + 0.8f : kWidth / 2 - 0.8f;
        PlaceSoldier(rt, root, island, {x, 0, l.z}, l.x > 0 ? -90.0f : 90.0f, n++);
    }
}

// The island's small animals, asleep until racers come (AnimalHerd).
void Herd(pw::Runtime& rt, pw::Transform* root, IslandManager* island, const std::vector<HerdSpot>& spots) {
    auto* herd = root->gameObject()->AddComponent<AnimalHerd>();
    herd->island = island;
    for (const HerdSpot& spot : spots) {
        pw::GameObject* go = rt.templates().Instantiate(AnimalTemplateName(spot.name), root);
        Animal* animal = go ? go->GetComponent<Animal>() : nullptr;
        if (!animal) continue;
        go->transform()->SetLocalPosition({spot.x, 0, spot.z});
        go->transform()->SetLocalEulerAngles({0, spot.yaw, 0});
        herd->listAnimal.emplace_back(animal);
    }
}

// The ad sign of the "Bigger ball" button over the pad: running over it plays a rewarded ad,
// so the player sees that coming. A white tile with an orange play sign on an orange frame,
// tilted to face the match camera.
void AdBadge(pw::Runtime& rt, pw::Transform* booster) {
    constexpr pw::Color kAdOrange = pw::Color::FromBytes(240, 140, 40);
    pw::GameObject* badge = Point(rt, "AdBadge", booster, {0, 1.9f, 0});
    badge->transform()->SetLocalEulerAngles({45, 0, 0});
    badge->transform()->SetLocalScale(Vec3::One() * 1.25f);
    pw::Transform* b = badge->transform();
    Shape(rt, "Frame", b, MeshKind::RoundedBox, pal::Plain(kAdOrange), {0, 0, 0}, {1.5f, 1.1f, 0.1f});
    Shape(rt, "Tile", b, MeshKind::RoundedBox, pal::Glow(pw::Color::White(), pw::Color::FromBytes(70, 70, 70)),
          {0, 0, -0.04f}, {1.2f, 0.82f, 0.08f});
    // A three-sided prism, turned so one corner points right: the play sign.
    std::shared_ptr<const pw::Mesh> prism = pw::MeshFactory::Cylinder(0.5f, 1, 3);
    pw::GameObject* face = Point(rt, "PlaySign", b, {0.04f, 0, -0.1f});
    face->transform()->SetLocalEulerAngles({90, 0, 0});
    pw::GameObject* sign = Merged(rt, "Sign", face->transform(), prism, pal::Plain(kAdOrange));
    sign->transform()->SetLocalEulerAngles({0, 90, 0});
    sign->transform()->SetLocalScale({0.62f, 0.06f, 0.62f});
}

void Booster(pw::Runtime& rt, pw::Transform* parent, IslandManager* island, Vec3 at) {
    pw::GameObject* booster = Point(rt, "Booster", parent, at);
    booster->SetTag("Booster");
    booster->AddComponent<pw::SphereCollider>(0.9f)->SetTrigger(true);
    pw::Material glow = pal::Glow(pal::kGold, pw::Color::FromBytes(160, 110, 0));
    Shape(rt, "Bolt", booster->transform(), MeshKind::Box, glow, {0, 0, 0}, {0.25f, 1.1f, 0.25f}, {0, 0, 25});
    Shape(rt, "Tip", booster->transform(), MeshKind::Cone, glow, {0.25f, 0.75f, 0}, {0.5f, 0.5f, 0.5f});
    Shape(rt, "Pad", booster->transform(), MeshKind::Cylinder, pal::Glass(pw::Color::FromBytes(255, 220, 90, 120)),
          {0, -0.8f, 0}, {1.6f, 0.05f, 1.6f});
    AdBadge(rt, booster->transform());
    island->objBooster = booster;
}

// The gate at the island's entrance, across the whole slab so every lane passes it: two posts,
// a beam and a gold "play" badge, seen from the bridge before the racer gets there. Walking
// through it takes the gate away (the racer's pass handling), so each one counts once.
void AdsGate(pw::Runtime& rt, pw::Transform* root, IslandManager* island, const std::shared_ptr<const pw::Mesh>& beam) {
    constexpr float kZ = 1.6f, kHeight = 3.4f, kPostX = kWidth / 2 - 0.4f;
    pw::GameObject* gate = Point(rt, "AdsGate", root, {0, 0, kZ});
    gate->SetTag("ADS");
    auto* trigger = gate->AddComponent<pw::BoxCollider>(Vec3{kWidth, 4, 0.8f});
    trigger->SetTrigger(true);
    trigger->SetCenter({0, 2, 0});
    pw::Transform* t = gate->transform();
    const pw::Material gold = pal::Glow(pal::kGold, pw::Color::FromBytes(150, 100, 0));
    for (float x : {-kPostX, kPostX})
        Shape(rt, "Post", t, MeshKind::Cylinder, pal::Plain(pal::kSnowShade), {x, kHeight / 2, 0}, {0.45f, kHeight, 0.45f});
    Merged(rt, "Beam", t, beam, gold)->transform()->SetLocalPosition({0, kHeight, 0});
    Shape(rt, "Badge", t, MeshKind::Cylinder, pal::Plain(pal::kRed), {0, kHeight + 0.2f, -0.25f}, {1.5f, 0.12f, 1.5f},
          {90, 0, 0});
    Shape(rt, "Play", t, MeshKind::Cone, pal::Plain(pw::Color::White()), {0.08f, kHeight + 0.2f, -0.33f},
          {0.7f, 0.7f, 0.05f}, {0, 0, -90});
    island->objAdsGate = gate;
}

// Ice spikes on a dark patch, in the open between the way points and the far edge: anyone who
// runs into them is knocked down (tag "Trap"), and the patch is plain to see from behind.
void IceSpikes(pw::Runtime& rt, pw::Transform* root, IslandManager* island, const IslandSpec& s) {
    pw::GameObject* trap = Point(rt, "Trap", root, {0, 0, s.length - 4.5f});
    island->listTrap.emplace_back(trap->transform());
    trap->SetTag("Trap");
    trap->AddComponent<pw::SphereCollider>(1.0f)->SetTrigger(true);
    pw::Transform* t = trap->transform();
    Shape(rt, "Patch", t, MeshKind::Cylinder, pal::Plain(pw::Color::FromBytes(40, 52, 84)), {0, 0.03f, 0},
          {2.4f, 0.06f, 2.4f});
    const pw::Material ice = pal::Glow(pw::Color::FromBytes(190, 236, 255), pw::Color::FromBytes(40, 90, 130));
    const Vec3 spikes[] = {{0, 0, 0}, {0.55f, 0, 0.3f}, {-0.5f, 0, 0.35f}, {0.2f, 0, -0.55f}, {-0.35f, 0, -0.45f}};
    for (const Vec3& at : spikes) {
        const float h = at.x == 0 && at.z == 0 ? 1.2f : 0.8f;
        Shape(rt, "Spike", t, MeshKind::Cone, ice, at + Vec3{0, h / 2, 0}, {0.38f, h, 0.38f});
    }
    Shape(rt, "Rim", t, MeshKind::Cylinder, pal::Glow(pal::kRed, pw::Color::FromBytes(110, 0, 0)), {0, 0.05f, 0},
          {2.6f, 0.03f, 2.6f});
}

void AddDeco(pw::Runtime& rt, pw::Transform* root, IslandManager* island, const Deco& normal, const Deco& noel) {
    pw::GameObject* n = rt.CreateObject("NormalDeco", root);
    for (const auto& [mesh, look] : normal.parts) Merged(rt, "Deco", n->transform(), mesh, look);
    pw::GameObject* x = rt.CreateObject("NoelDeco", root);
    for (const auto& [mesh, look] : noel.parts) Merged(rt, "Deco", x->transform(), mesh, look);
    island->normalDeco = n;
    island->noelDeco = x;
}

// Way points: a grid of 3 across and 4 along the island (12, more than an animal's 9).
void WayPoints(pw::Runtime& rt, pw::Transform* root, IslandManager* island, float length) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            float z = 3.0f + (length - 6.0f) * float(row) / 3.0f;
            float x = -5.0f + 5.0f * float(col) + (row % 2 ? 1.0f : -1.0f);
            island->listPos.emplace_back(Point(rt, "pos", root, {x, 0, z})->transform());
        }
}

pw::GameObject* BuildIsland(pw::Runtime& rt, const IslandSpec& s, const Deco& normal, const Deco& noel,
                            const std::shared_ptr<const pw::Mesh>& gateBeam, int kind) {
    pw::GameObject* go = rt.CreateObject(IslandName(kind));
    pw::Transform* root = go->transform();
    auto* island = go->AddComponent<IslandManager>();
    island->isBossIsland = s.boss;
    Ground(rt, root, "Ground", {0, 0, s.length / 2}, kWidth, s.length);
    for (const Lobe& l : s.lobes) Ground(rt, root, "Lobe", {l.x, 0, l.z}, l.w, l.d);
    island->posEnd = Point(rt, "posEnd", root, {0, 0, s.length})->transform();
    WayPoints(rt, root, island, s.length);
    for (float x : {-3.0f, 3.0f})
        island->listPosBoss.emplace_back(Point(rt, "posBoss", root, {x, 0, s.length / 2})->transform());
    island->transFollow = Point(rt, "transFollow", root, {0, 0, s.length / 2})->transform();
    Booster(rt, root, island, {-4.5f, 1.0f, s.length * 0.5f + 1.5f});
    AdsGate(rt, root, island, gateBeam);
    if (s.trap) IceSpikes(rt, root, island, s);
    if (s.stage == Stage::Doll) DollStage(rt, root, island, s);
    if (s.stage == Stage::Soldiers) SoldierStage(rt, root, island, s);
    if (!s.herd.empty()) Herd(rt, root, island, s.herd);
    AddDeco(rt, root, island, normal, noel);
    return go;
}

void ScoreZones(pw::Runtime& rt, pw::Transform* root, float z0, float step) {
    for (int score = 1; score <= 10; ++score) {
        float t = float(score - 1) / 9.0f;
        pw::Color c = pw::Color::FromBytes(uint8_t(80 + 170 * t), uint8_t(170 - 60 * t), uint8_t(240 - 200 * t));
        pw::GameObject* zone = Shape(rt, "ScoreZone_" + std::to_string(score), root, MeshKind::Box, pal::Plain(c),
                                     {0, 0.03f, z0 + step * (float(score) - 0.5f)}, {3.6f, 0.06f, step - 0.15f});
        zone->AddComponent<ScoreZone>()->curScore = score;
        auto* trigger = zone->AddComponent<pw::BoxCollider>(Vec3{1, 40, 1});
        trigger->SetTrigger(true);
        pw::GameObject* label = Point(rt, "Label", zone->transform(), {2.6f / 3.6f, 2, 0});
        auto* text = label->AddComponent<pw::TextMesh>();
        text->text = "x" + std::to_string(score);
        text->faceCamera = true;
    }
}

// The length and the lobes feed the decoration, and the lobes also the ground.
const IslandSpec kEndSpec{46, {{-10.5f, 20, 4, 10}, {10.5f, 32, 4, 10}}, false, Stage::None, {}};

pw::GameObject* BuildEndIsland(pw::Runtime& rt, const Deco& normal, const Deco& noel) {
    constexpr float kLength = 46, kTrackStart = 10, kZoneStep = 3, kFinishZ = 2;
    pw::GameObject* go = rt.CreateObject(kEndIsland);
    pw::Transform* root = go->transform();
    auto* island = go->AddComponent<IslandManager>();
    Ground(rt, root, "Ground", {0, 0, kLength / 2}, kWidth, kLength);
    for (const Lobe& l : kEndSpec.lobes) Ground(rt, root, "Lobe", {l.x, 0, l.z}, l.w, l.d);
    island->posEnd = Point(rt, "posEnd", root, {0, 0, kLength})->transform();

    // The finish: an arch over the whole width with the trigger under it. The trigger reaches
    // back to the island's edge, so a racer that a transport bridge sets down just inside the
    // island (the elevator's walk-out ends 0.7 in) has crossed the line too.
    pw::GameObject* finish = Point(rt, "Finish", root, {0, 0, kFinishZ});
    finish->SetTag("EndGame");
    finish->AddComponent<pw::BoxCollider>(Vec3{kWidth, 4, kFinishZ + 0.5f})->SetTrigger(true);
    finish->GetComponent<pw::BoxCollider>()->SetCenter({0, 2, -(kFinishZ - 0.5f) / 2});
    for (float x : {-8.5f, 8.5f})
        Shape(rt, "Post", finish->transform(), MeshKind::Cylinder, pal::Plain(pal::kSnow), {x, 2.5f, 0},
              {0.5f, 5, 0.5f});
    for (int i = 0; i < 8; ++i)
        Shape(rt, "Banner", finish->transform(), MeshKind::Box,
              pal::Plain(i % 2 ? pal::kSnow : pw::Color::FromBytes(30, 34, 48)), {-7.875f + 2.25f * float(i), 4.9f, 0},
              {2.25f, 0.9f, 0.2f});

    island->listPos.emplace_back(Point(rt, "StopPoint", root, {0, 0, 6})->transform());
    for (int i = 0; i < 8; ++i)
        island->listPos.emplace_back(
            Point(rt, "pos", root, {-5.0f + 10.0f * float(i % 2), 0, 4.0f + 1.5f * float(i)})->transform());
    // The ball's track: a short leg straight ahead, then the long leg over the score zones.
    for (float z : {7.0f, kTrackStart})
        island->listPathEndgame.emplace_back(Point(rt, "track", root, {0, 0.5f, z})->transform());
    for (int i = 0; i <= 10; ++i)
        island->listPathEndgame.emplace_back(
            Point(rt, "track", root, {0, 0.5f, kTrackStart + 1 + kZoneStep * float(i)})->transform());
    Shape(rt, "Track", root, MeshKind::Box, pal::Plain(pal::kSnowShade), {0, 0.01f, (kTrackStart + kLength - 2) / 2},
          {4.2f, 0.04f, kLength - 2 - kTrackStart});
    for (float x : {-2.3f, 2.3f})
        Shape(rt, "TrackWall", root, MeshKind::RoundedBox, pal::Glass(pal::kIce),
              {x, 0.4f, (kTrackStart + 1 + 10 * kZoneStep + kTrackStart) / 2}, {0.4f, 0.8f, 10 * kZoneStep + 1});
    ScoreZones(rt, root, kTrackStart + 1, kZoneStep);

    pw::GameObject* fw = Point(rt, "FireworkEnd", root, {0, 2, kTrackStart + 1 + 10 * kZoneStep});
    auto* effect = fw->AddComponent<pw::ParticleEffect>(pw::ParticleKind::Fireworks);
    effect->scale = 3;
    effect->duration = 2.5f;
    fw->SetActive(false);
    island->FireworkEnd = fw->transform();
    AddDeco(rt, root, island, normal, noel);
    return go;
}

}  // namespace

const char* IslandName(int i) {
    static constexpr std::array<const char*, kIslandTemplates> kNames{"Island_0", "Island_1", "Island_2", "Island_3",
                                                                      "Island_4", "Island_5", "Island_6", "Island_7",
                                                                      "Island_8", "Island_9"};
    // An index out of range gives the start island's name instead of a null pointer, so the result
    // can be used as a template name without a check.
    return i >= 0 && i < kIslandTemplates ? kNames[size_t(i)] : "Island_0";
}

void RegisterIslandTemplates(pw::Runtime& rt) {
    // Built to its own length, so from afar it is drawn with its coarser level.
    const auto gateBeam = pw::MeshFactory::RoundedBoxLevels({kWidth - 0.2f, 0.45f, 0.35f}, kGateBeamRounding);
    for (int i = 0; i < kIslandTemplates; ++i) {
        const IslandSpec& spec = kSpecs[size_t(i)];
        auto normal = std::make_shared<Deco>(BuildDeco(spec, false));
        auto noel = std::make_shared<Deco>(BuildDeco(spec, true));
        rt.templates().Register(IslandName(i), [i, normal, noel, gateBeam](pw::Runtime& r) {
            return BuildIsland(r, kSpecs[size_t(i)], *normal, *noel, gateBeam, i);
        });
    }
    auto normal = std::make_shared<Deco>(BuildDeco(kEndSpec, false));
    auto noel = std::make_shared<Deco>(BuildDeco(kEndSpec, true));
    rt.templates().Register(kEndIsland, [normal, noel](pw::Runtime& r) { return BuildEndIsland(r, *normal, *noel); });
}

}  // namespace content
