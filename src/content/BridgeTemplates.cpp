/*
 * Builds the bridge templates in code and lists them by bridge type. The snow-filled kinds go
 * through SnowBridgeOf and SnowDeck, which lay out the growing deck, rails, end point and trigger
 * that SnowBridge works with; lava and stair add their extras to that result. The elevator, ice
 * slide and rail ride are laid out piece by piece, with a small tagged trigger at the near end and
 * one colour variant per racer id. RegisterBridgeTemplates has to run before BridgeTemplates,
 * which looks each template up by name.
 */
#include "content/BridgeTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bridges/ElevatorBridge.h"
#include "bridges/IceAutoBridge.h"
#include "bridges/IceBridge.h"
#include "bridges/IceSlideBridge.h"
#include "bridges/LavaBridge.h"
#include "bridges/PlainBridge.h"
#include "bridges/RayBridge.h"
#include "bridges/StairBridge.h"
#include "content/CourseData.h"
#include "content/GameLayers.h"
#include "content/LaneSymbol.h"
#include "content/Palette.h"
#include "content/Shapes.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using pw::MeshKind;
using pw::Vec3;
namespace pal = palette;

// The deck reaches 1.3 to each side and a rail 0.2 wide centred at 1.45 starts at 1.35, so the
// rails stand just clear of the growing deck.
constexpr float kDeckWidth = 2.6f, kRailX = 1.45f;
// The rounding of the rails and the lava banks across their section (the unit rounded box's,
// scaled to their width).
constexpr float kRailRounding = 0.035f, kBankRounding = 0.09f;
constexpr int kVariants = 4;  // colour variants of the transport kinds, one per racer id

// A box from a to b (local points), w wide and h high.
pw::GameObject* Beam(pw::Runtime& rt, const std::string& name, pw::Transform* parent, const pw::Material& look, Vec3 a,
                     Vec3 b, float w, float h) {
    // The box is made with its length along z, centred between the points, then turned so z runs
    // from a to b. From (0, 0, 0.8) to (0, 1.4, 2.2) the length is about 1.98 and the beam climbs
    // at 45 degrees. The two points must differ, or there is no direction to turn to.
    Vec3 d = b - a;
    pw::GameObject* go = Shape(rt, name, parent, MeshKind::Box, look, (a + b) * 0.5f, {w, h, d.Magnitude()});
    go->transform()->SetLocalRotation(pw::LookRotation(d));
    return go;
}

void Trigger(pw::GameObject* go, Vec3 size, Vec3 centre) {
    auto* box = go->AddComponent<pw::BoxCollider>(size);
    box->SetCenter(centre);
    box->SetTrigger(true);
}

// The deck that grows, its walkable first child, the lane-coloured rails and a faint guide of
// the full length. `frame` carries the rails (pitched with the deck on a stair).
void SnowDeck(pw::Runtime& rt, SnowBridge* b, float length, Vec3 end, const pw::Material& guide,
              const pw::Material& deckLook, const std::shared_ptr<const pw::Mesh>& railMesh) {
    pw::Transform* root = b->transform();
    // A negative turn about x raises the far end: a rise of 3 over a length of 4 gives about -36.9
    // degrees, and a flat bridge gives 0.
    float pitch = -std::atan2(end.y, end.z) * pw::kRad2Deg;
    pw::GameObject* land = Point(rt, "Land", root, {0, 0, 0});
    land->transform()->SetLocalEulerAngles({pitch, 0, 0});
    // The deck starts as a sliver; SnowBridge::Grow later replaces this scale with the grown
    // length on z.
    land->transform()->SetLocalScale({1, 1, 0.001f});
    land->SetLayer(kBridgeLayer);
    // One unit long and centred at z 0.5, the deck starts at Land's pivot, so Land's z scale
    // stretches it forward only: at scale 6 it covers 0 to 6. Its top lies level with the pivot.
    // It must stay Land's first child, because SwitchOff turns off the collider of child 0.
    pw::GameObject* deck =
        Shape(rt, "Deck", land->transform(), MeshKind::Box, deckLook, {0, -0.15f, 0.5f}, {kDeckWidth, 0.3f, 1});
    deck->SetLayer(kBridgeLayer);
    deck->AddComponent<pw::BoxCollider>();
    b->objLand = land->transform();

    // The frame has the same pitch as Land but is a separate node, so the rails and the guide keep
    // their full length while Land's scale changes.
    pw::GameObject* frame = Point(rt, "Frame", root, {0, 0, 0});
    frame->transform()->SetLocalEulerAngles({pitch, 0, 0});
    // The guide's top is at -0.3, exactly the deck's underside, so the growing deck covers it from
    // above without the two boxes overlapping.
    Shape(rt, "Guide", frame->transform(), MeshKind::Box, guide, {0, -0.32f, length / 2}, {kDeckWidth, 0.04f, length});
    for (float x : {-kRailX, kRailX}) {
        // The mesh is already built at its true length and is only moved into place; stretching a
        // unit box instead would stretch its rounded ends too.
        auto* rail = Merged(rt, "Rail", frame->transform(), railMesh, pal::Plain(pal::kSnow));
        rail->transform()->SetLocalPosition({x, 0.12f, length / 2});
        b->meshColor.emplace_back(rail->GetComponent<pw::MeshRenderer>());
        for (float z : {0.0f, length}) {
            auto* post = Shape(rt, "Post", frame->transform(), MeshKind::Cylinder, pal::Plain(pal::kSnow), {x, 0.2f, z},
                               {0.35f, 0.7f, 0.35f});
            b->meshColor.emplace_back(post->GetComponent<pw::MeshRenderer>());
            // Each post has a symbol above it that takes that same post's renderer as its lane
            // source.
            auto* symbol = Point(rt, "LaneSymbol", frame->transform(), {x, 1.0f, z})->AddComponent<LaneSymbol>();
            symbol->laneSource = post->GetComponent<pw::MeshRenderer>();
        }
    }
    // SnowBridge::OnEnable measures the bridge from Land to this point, so it must lie ahead of
    // Land.
    b->endPos = Point(rt, "endPos", root, end)->transform();
    // The box is as long as the slope but lies flat around the middle of the z extent, so on a
    // climb it juts out at both ends: a rise of 3 over 4 gives a box of 5, from z -0.5 to 4.5. On
    // a flat bridge it ends exactly at endPos.
    Trigger(b->gameObject(), {kDeckWidth + 0.4f, 3, end.Magnitude()}, {0, 1.5f, end.z / 2});
}

// The deck's length along its slope.
float DeckLength(const BridgeTuning& t) { return std::sqrt(t.length * t.length + t.rise * t.rise); }

// A rail as long as the deck, built once for a kind of bridge and shared by all its copies.
std::shared_ptr<const pw::Mesh> RailMesh(const BridgeTuning& t) {
    // The length is the slope's, not the z extent, because the rails lie in the pitched frame: a
    // length of 4 with a rise of 3 needs rails of 5.
    return pw::MeshFactory::RoundedBoxLevels({0.2f, 0.28f, DeckLength(t)}, kRailRounding);
}

// Kind has to derive from SnowBridge, since SnowDeck fills in the fields of that base. The end
// point is given as rise and z extent, while the deck parts get the length along the slope.
template <class Kind>
pw::GameObject* SnowBridgeOf(pw::Runtime& rt, const char* name, const BridgeTuning& t, const pw::Material& guide,
                             const pw::Material& deck, const std::shared_ptr<const pw::Mesh>& rail) {
    pw::GameObject* go = rt.CreateObject(name);
    auto* b = go->AddComponent<Kind>();
    b->maxEnergy = t.energy;
    SnowDeck(rt, b, DeckLength(t), {0, t.rise, t.length}, guide, deck, rail);
    return go;
}

pw::GameObject* Lava(pw::Runtime& rt, const char* name, const BridgeTuning& t,
                     const std::shared_ptr<const pw::Mesh>& rail, const std::shared_ptr<const pw::Mesh>& bank) {
    pw::GameObject* go = SnowBridgeOf<LavaBridge>(rt, name, t, pal::Glass(pw::Color::FromBytes(255, 200, 160, 60)),
                                                  pal::Plain(pal::kSnow), rail);
    // The flow's top is at -0.45, under the deck's underside at -0.3. It reaches 1.9 to each side
    // and the banks start at 1.8, so they cover its edges. Flow and banks lie flat and use the z
    // extent alone.
    Shape(rt, "LavaFlow", go->transform(), MeshKind::Box, pal::Glow(pal::kLava, pal::kLavaGlow),
          {0, -0.55f, t.length / 2}, {3.8f, 0.2f, t.length});
    for (float x : {-2.1f, 2.1f})
        Merged(rt, "Bank", go->transform(), bank, pal::Plain(pw::Color::FromBytes(70, 60, 64)))
            ->transform()
            ->SetLocalPosition({x, -0.5f, t.length / 2});
    return go;
}

pw::GameObject* Stair(pw::Runtime& rt, const char* name, const BridgeTuning& t,
                      const std::shared_ptr<const pw::Mesh>& rail) {
    pw::GameObject* go = SnowBridgeOf<StairBridge>(rt, name, t, pal::Glass(pw::Color::FromBytes(255, 255, 255, 60)),
                                                   pal::Plain(pal::kSnow), rail);
    auto* b = go->GetComponent<StairBridge>();
    // As a child of Land at z 1 the point is carried by Land's scale: at a grown length of 6 it is
    // 6 along the slope. It is added after the deck, which therefore remains child 0.
    b->trigger = Point(rt, "trigger", b->objLand.Get(), {0, 0, 1})->transform();  // rides the deck's tip
    constexpr int kSteps = 6;
    for (int i = 0; i < kSteps; ++i) {
        // The middle of step i as a fraction of the climb, from 1/12 for the first to 11/12 for
        // the last. With a length of 12 the blocks are centred at z 1, 3, 5 and so on to 11, each
        // 1.6 long with gaps of 0.4, and the middle of each top lies on the slope line.
        float f = (float(i) + 0.5f) / kSteps;
        pw::GameObject* step =
            Shape(rt, "Stair", go->transform(), MeshKind::RoundedBox, pal::Plain(pal::kSnowShade),
                  {0, t.rise * f - 0.25f, t.length * f}, {kDeckWidth - 0.2f, 0.5f, t.length / kSteps * 0.8f});
        // Hidden until StairBridge::AfterGrowth finds the trigger point close enough to the block.
        step->SetActive(false);
        b->listCube.emplace_back(step);
    }
    return go;
}

void ColourVariants(pw::Runtime& rt, TransportBridge* b, pw::Transform* parent, Vec3 at, Vec3 size) {
    // The variants share one place and size, so just one may show at a time.
    // TransportBridge::SetupColor uses the racer id as the index into meshColor, so they must be
    // added in id order with nothing before them.
    for (int id = 0; id < kVariants; ++id) {
        auto* part =
            Shape(rt, "Colour_" + std::to_string(id), parent, MeshKind::RoundedBox, pw::Material::Racer(id), at, size);
        b->meshColor.emplace_back(part->GetComponent<pw::MeshRenderer>());
    }
}

pw::GameObject* Elevator(pw::Runtime& rt) {
    // The rails run from the cabin's start at 1.8 to 10.2, the middle of the landing. The landing
    // is 3.6 long and so ends at 12, where endPos is placed.
    constexpr float kLength = 12, kCabinZ = 1.8f, kEndZ = 10.2f;
    pw::GameObject* go = rt.CreateObject(BridgeTemplateName(BridgeType::Elevator));
    auto* b = go->AddComponent<ElevatorBridge>();
    pw::Transform* root = go->transform();
    pw::GameObject* floor =
        Shape(rt, "Floor", root, MeshKind::RoundedBox, pal::Plain(pal::kSnowShade), {0, -0.15f, 1.5f}, {3, 0.3f, 3});
    floor->SetLayer(kBridgeLayer);
    floor->AddComponent<pw::BoxCollider>();
    b->objFloor = floor;
    Shape(rt, "Landing", root, MeshKind::RoundedBox, pal::Plain(pal::kSnowShade), {0, -0.15f, kEndZ}, {3, 0.3f, 3.6f});
    for (float x : {-0.6f, 0.6f})
        Shape(rt, "Rail", root, MeshKind::Box, pal::Plain(pal::kMetal), {x, -0.35f, (kCabinZ + kEndZ) / 2},
              {0.15f, 0.15f, kEndZ - kCabinZ});
    for (float z : {4.5f, 7.5f})
        Shape(rt, "Pillar", root, MeshKind::Cylinder, pal::Plain(pal::kMetal), {0, -2.4f, z}, {0.5f, 4, 0.5f});

    pw::GameObject* cabin = Point(rt, "Box", root, {0, 0, kCabinZ});
    b->transBox = cabin->transform();
    // The lane colour is the cabin's floor and the roof is glass, so the camera sees the rider.
    ColourVariants(rt, b, cabin->transform(), {0, -0.12f, 0}, {2.7f, 0.25f, 2.7f});
    for (float x : {-1.25f, 1.25f})
        Shape(rt, "Wall", cabin->transform(), MeshKind::Box, pal::Glass(pal::kIce), {x, 1.2f, 0}, {0.1f, 2.4f, 2.6f});
    Shape(rt, "Roof", cabin->transform(), MeshKind::Box, pal::Glass(pal::kIce), {0, 2.45f, 0}, {2.7f, 0.1f, 2.7f});
    // Each door hangs in a frame of its own, so its local height alone tells how it stands: Door1,
    // on the near side, starts 2.4 up, its full height, leaving the entrance open, while Door2 on
    // the far side starts at 0 and is shut.
    pw::GameObject* door1Frame = Point(rt, "Door1Frame", cabin->transform(), {0, 1.2f, -1.3f});
    pw::GameObject* door1 = Shape(rt, "Door1", door1Frame->transform(), MeshKind::Box, pal::Glass(pal::kIce),
                                  {0, 2.4f, 0}, {2.4f, 2.4f, 0.1f});
    b->Door1 = door1->transform();
    pw::GameObject* door2Frame = Point(rt, "Door2Frame", cabin->transform(), {0, 1.2f, 1.3f});
    b->Door2 =
        Shape(rt, "Door2", door2Frame->transform(), MeshKind::Box, pal::Glass(pal::kIce), {0, 0, 0}, {2.4f, 2.4f, 0.1f})
            ->transform();

    b->transEnd = Point(rt, "transEnd", root, {0, 0, kEndZ})->transform();
    b->endPos = Point(rt, "endPos", root, {0, 0, kLength})->transform();
    // The box is 1.2 long around z 1.2, so it runs from 0.6 to 1.8 and ends at the cabin's centre.
    pw::GameObject* trigger = Point(rt, "Trigger", root, {0, 0, kCabinZ - 0.6f});
    trigger->SetTag("Elevator");
    Trigger(trigger, {2.4f, 2, 1.2f}, {0, 1, 0});
    return go;
}

// Legs standing from a point of the structure down into the sea.
void Supports(pw::Runtime& rt, pw::Transform* root, const pw::Vec3* points, size_t count, float below) {
    for (size_t i = 0; i < count; ++i) {
        // The leg grows with the point's height so that every foot ends at -below: a point at 3.4
        // with below 3 gets a leg of 6.4, from 3.4 down to -3.
        const float h = points[i].y + below;
        Shape(rt, "Support", root, MeshKind::Cylinder, pal::Plain(pal::kMetal), {0, points[i].y - h / 2, points[i].z},
              {0.3f, h, 0.3f});
    }
}

// The climb (entries 0 to 3), the long slide down to a lip (entries 4 to 9, about 19.5 units
// from the top, where the racer jumps 0.97 s into the slide) and the jump onto the next island
// (entries 10 and 11, past endPos).
pw::GameObject* IceSlide(pw::Runtime& rt) {
    // This count separates the entries that carry ice from those flown through, so adding a point
    // on the ice means raising it as well.
    constexpr size_t kSurface = 10;  // entries 0 to 9 lie on the ice; the rest is the jump
    const std::array<Vec3, 12> points{Vec3{0, 0, 0.8f}, {0, 1.4f, 2.2f},  {0, 2.8f, 3.6f},  {0, 3.4f, 5.0f},
                                      {0, 3.1f, 7.0f},  {0, 2.4f, 11.0f}, {0, 1.6f, 15.5f}, {0, 1.05f, 20.0f},
                                      {0, 1.1f, 22.5f}, {0, 1.6f, 24.2f}, {0, 2.3f, 26.2f}, {0, 0.05f, 29.5f}};
    pw::GameObject* go = rt.CreateObject(BridgeTemplateName(BridgeType::Ice_Bridge));
    auto* b = go->AddComponent<IceSlideBridge>();
    pw::Transform* root = go->transform();
    for (const Vec3& p : points) b->listPosRay.emplace_back(Point(rt, "posRay", root, p)->transform());
    // Joins each surface entry to the next, nine beams for ten entries. They are centred 0.25
    // under the path and 0.3 thick, so the racer's path runs 0.1 above the ice.
    for (size_t i = 0; i + 1 < kSurface; ++i)
        Beam(rt, "Ice", root, pal::Glass(pal::kIce), points[i] + Vec3{0, -0.25f, 0}, points[i + 1] + Vec3{0, -0.25f, 0},
             2.8f, 0.3f);
    for (float x : {-1.5f, 1.5f})
        for (size_t i = 3; i + 1 < kSurface; ++i)
            Beam(rt, "Edge", root, pal::Plain(pal::kSnow), points[i] + Vec3{x, 0, 0}, points[i + 1] + Vec3{x, 0, 0},
                 0.2f, 0.35f);
    const std::array<Vec3, 4> legs{points[3], points[5], points[7], points[9]};
    Supports(rt, root, legs.data(), legs.size(), 3.0f);
    // The pole stands on the top of the climb, from 3.4 up to 5.8. The colour variants form its
    // flag, whose inner edge meets the pole at x 1.5.
    Shape(rt, "Pole", root, MeshKind::Cylinder, pal::Plain(pal::kMetal), {1.5f, 4.6f, 5.0f}, {0.12f, 2.4f, 0.12f});
    ColourVariants(rt, b, root, {1.95f, 5.4f, 5.0f}, {0.9f, 0.6f, 0.08f});
    b->endPos = Point(rt, "endPos", root, {0, 0, 27})->transform();
    pw::GameObject* trigger = Point(rt, "Trigger", root, {0, 0, 0.4f});
    trigger->SetTag("IceBridge");
    Trigger(trigger, {2.6f, 2, 0.8f}, {0, 1, 0});
    return go;
}

// The cart: one red mesh, so hiding its renderer hides the whole cart.
pw::GameObject* CarBody(pw::Runtime& rt, const char* name, pw::Transform* parent) {
    pw::GameObject* car = Point(rt, name, parent, {0, 0, 0});
    MeshGroup body;
    body.Add(MeshKind::RoundedBox, {0, 0.45f, 0}, {2.2f, 0.7f, 2.6f});
    body.Add(MeshKind::RoundedBox, {0, 1.0f, -1.1f}, {2.2f, 0.6f, 0.35f});
    // Wheels: turning the cylinder by 90 degrees about z lays its axis across the car, so the 0.2
    // becomes the wheel's thickness.
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.8f, 0.8f}) body.Add(MeshKind::Cylinder, {x, 0.1f, z}, {0.5f, 0.2f, 0.5f}, {0, 0, 90});
    // The child must keep the name "Body", because Ray finds the cart's renderer by it.
    Merged(rt, "Body", car->transform(), body.Build(), pal::Plain(pal::kRed));
    return car;
}

// The rail: the first leg climbs (entries 1 to 3), the second races down for 45 units to the
// rail's end (entries 4 to 10), where the car falls away 2.25 s into the leg, and the racer
// flies on to the next island (entries 11 and 12, past endPos).
pw::GameObject* Ray(pw::Runtime& rt) {
    // The rail beams and the supports both stop by this count, so it has to match the index after
    // the last entry on the rail.
    constexpr size_t kRailEnd = 11;  // entries 0 to 10 carry the rail
    const std::array<Vec3, 13> points{Vec3{0, 0, 1.0f}, {0, 0.6f, 3.0f},  {0, 2.5f, 7.0f},  {0, 4.5f, 11.0f},
                                      {0, 5.2f, 15.0f}, {0, 4.8f, 21.0f}, {0, 3.6f, 28.0f}, {0, 2.6f, 35.0f},
                                      {0, 2.2f, 42.0f}, {0, 2.4f, 49.0f}, {0, 2.8f, 55.5f}, {0, 3.4f, 59.0f},
                                      {0, 0.1f, 64.0f}};
    pw::GameObject* go = rt.CreateObject(BridgeTemplateName(BridgeType::Ray));
    auto* b = go->AddComponent<RayBridge>();
    pw::Transform* root = go->transform();
    for (const Vec3& p : points) b->listPosRay.emplace_back(Point(rt, "posRay", root, p)->transform());
    for (size_t i = 0; i + 1 < kRailEnd; ++i)
        for (float x : {-0.8f, 0.8f})
            Beam(rt, "Rail", root, pal::Plain(pal::kMetal), points[i] + Vec3{x, -0.1f, 0},
                 points[i + 1] + Vec3{x, -0.1f, 0}, 0.15f, 0.15f);
    // Starts at entry 2 and takes nine points, so entries 2 to 10 get legs and the two low ones at
    // the start get none.
    Supports(rt, root, points.data() + 2, kRailEnd - 2, 3.0f);
    pw::GameObject* car = CarBody(rt, "Car", root);
    // The car waits on the first path entry. Its seat and colour variants are children of the car
    // and move with it.
    car->transform()->SetLocalPosition(points[0]);
    b->transCar = car->transform();
    b->mesh = car->transform()->Find("Body")->gameObject()->GetComponent<pw::MeshRenderer>();
    b->transPlayer = Point(rt, "Seat", car->transform(), {0, 0.8f, 0.1f})->transform();
    ColourVariants(rt, b, car->transform(), {0, 0.95f, 1.25f}, {2.3f, 0.25f, 0.3f});
    // This car is a template of its own, looked up while the ride is built, so kRayCar must be
    // registered before a ride is made.
    b->objCar = rt.templates().Find(kRayCar);
    b->endPos = Point(rt, "endPos", root, {0, 0, 61.5f})->transform();
    pw::GameObject* trigger = Point(rt, "Trigger", root, {0, 0, 0.3f});
    trigger->SetTag("Ray");
    Trigger(trigger, {2.6f, 2, 0.8f}, {0, 1, 0});
    return go;
}

pw::GameObject* Arrow(pw::Runtime& rt) {
    pw::GameObject* go = rt.CreateObject(kArrow);
    pw::Material look = pal::Glow(pal::kGold, pw::Color::FromBytes(200, 150, 20));
    look.unlit = true;
    // Two strokes turned 45 degrees in opposite directions lean inwards and meet ahead of the
    // centre, about 0.42 along z, so the arrow points along +z.
    for (float side : {-1.0f, 1.0f})
        Shape(rt, "Stroke", go->transform(), MeshKind::Box, look, {side * 0.38f, 0.03f, 0}, {0.3f, 0.05f, 1.2f},
              {0, -side * 45, 0});
    return go;
}

}  // namespace

// The names are indexed by the enum's value, so their order must follow BridgeType. A value
// outside the table gets the name of the normal bridge.
const char* BridgeTemplateName(BridgeType type) {
    static constexpr std::array<const char*, 11> kNames{"Bridge_Normal",     "Bridge_Ice",        "Bridge_Normal_Stair",
                                                        "Bridge_Ice_Bridge", "Bridge_Lava",       "Bridge_Elevator",
                                                        "Bridge_Ray",        "Bridge_Ice_Auto",   "Bridge_Normal_x2",
                                                        "Bridge_Ice_x2",     "Bridge_Ice_Auto_x2"};
    int i = int(type);
    return i >= 0 && i < int(kNames.size()) ? kNames[size_t(i)] : "Bridge_Normal";
}

void RegisterBridgeTemplates(pw::Runtime& rt, const CourseData& data) {
    pw::TemplateRegistry& t = rt.templates();
    const pw::Material snowGuide = pal::Glass(pw::Color::FromBytes(255, 255, 255, 60));
    const pw::Material iceGuide = pal::Glass(pal::kIce);
    const pw::Material iceDeck = pal::Plain(pw::Color::FromBytes(205, 235, 252));
    // The second argument is a null pointer used only for its type, which picks the bridge class;
    // it is never dereferenced. Tuning and materials are copied into the builder, so it does not
    // depend on the course data or these locals later.
    auto snow = [&](BridgeType type, auto kind, pw::Material guide, pw::Material deck) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        const char* name = BridgeTemplateName(type);
        BridgeTuning tuning = data.Bridge(type);
        // The capture builds the rail mesh once, at registration, and each copy made by this
        // builder then shares it.
        t.Register(name, [name, tuning, guide, deck, rail = RailMesh(tuning)](pw::Runtime& r) {
            return SnowBridgeOf<Kind>(r, name, tuning, guide, deck, rail);
        });
    };
    snow(BridgeType::Normal, (PlainBridge*)nullptr, snowGuide, pal::Plain(pal::kSnow));
    snow(BridgeType::Ice, (IceBridge*)nullptr, iceGuide, iceDeck);
    snow(BridgeType::Ice_Auto, (IceAutoBridge*)nullptr, iceGuide, iceDeck);
    snow(BridgeType::Normal_x2, (PlainBridge*)nullptr, snowGuide, pal::Plain(pal::kSnow));
    snow(BridgeType::Ice_x2, (IceBridge*)nullptr, iceGuide, iceDeck);
    snow(BridgeType::Ice_Auto_x2, (IceAutoBridge*)nullptr, iceGuide, iceDeck);
    BridgeTuning lava = data.Bridge(BridgeType::Lava), stair = data.Bridge(BridgeType::Normal_Stair);
    t.Register(BridgeTemplateName(BridgeType::Lava),
               [lava, rail = RailMesh(lava),
                bank = pw::MeshFactory::RoundedBoxLevels({0.6f, 0.6f, lava.length}, kBankRounding)](pw::Runtime& r) {
                   return Lava(r, BridgeTemplateName(BridgeType::Lava), lava, rail, bank);
               });
    t.Register(BridgeTemplateName(BridgeType::Normal_Stair), [stair, rail = RailMesh(stair)](pw::Runtime& r) {
        return Stair(r, BridgeTemplateName(BridgeType::Normal_Stair), stair, rail);
    });
    // The null parent makes this car a root object, whereas Ray builds the same body as a child of
    // its bridge.
    t.Register(kRayCar, [](pw::Runtime& r) { return CarBody(r, kRayCar, nullptr); });
    t.Register(BridgeTemplateName(BridgeType::Elevator), Elevator);
    t.Register(BridgeTemplateName(BridgeType::Ice_Bridge), IceSlide);
    t.Register(BridgeTemplateName(BridgeType::Ray), Ray);
    t.Register(kArrow, Arrow);
}

BridgeData BridgeTemplates(pw::Runtime& rt) {
    BridgeData data;
    // Runs over the enum values from 0 to Ice_Auto_x2, so each entry's position equals its type's
    // value. A type added after Ice_Auto_x2 would be left out unless this bound moves too.
    for (int k = 0; k <= int(BridgeType::Ice_Auto_x2); ++k)
        data.data.push_back({BridgeType(k), rt.templates().Find(BridgeTemplateName(BridgeType(k)))});
    return data;
}

}  // namespace content
