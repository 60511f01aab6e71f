/*
 * Builds the racer models from primitive shapes and registers each as a template under its skin
 * name. When a template is made, BuildSkin takes the skin's row from a table, makes a rig of empty
 * bone objects with that row's measures, and lets the row's dress function hang shapes on the
 * bones. It then adds the event component, the booster flames and the animator. Shapes are placed
 * in the space of their bone, so a pose that moves a bone carries its shapes along.
 */
#include "content/SkinModels.h"

#include <array>
#include <functional>

#include "content/Palette.h"
#include "content/Shapes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "racers/CharacterEvent.h"

namespace content {

namespace {

using pw::Color;
using pw::MeshKind;
using pw::Transform;
using pw::Vec3;
namespace pal = palette;

constexpr Color kBlack = Color::FromBytes(34, 36, 44);
constexpr Color kWhite = Color::FromBytes(246, 249, 255);
constexpr Color kOrange = Color::FromBytes(250, 140, 30);
constexpr Color kSkin = Color::FromBytes(250, 205, 170);

// The bones every model has, so one set of clips moves them all.
struct Rig {
    // Plain pointers into the object tree: the rig owns nothing and serves only while a model is
    // being built.
    pw::GameObject* root;
    Transform *body, *head, *armL, *armR, *legL, *legR;
};

// Models are drawn at this size over their rig's measures, so they read well from the camera.
constexpr float kModelScale = 1.6f;

// Shoulder and head height are measured from the body bone, and width is half the distance between
// the arms. For the penguin the arms hinge at 0.45 + 0.5 = 0.95 and the head at 0.45 + 0.7 = 1.15,
// or 1.52 and 1.84 above the root after scaling.
Rig MakeRig(pw::Runtime& rt, const std::string& name, float shoulder, float headHeight, float width) {
    Rig r;
    r.root = rt.CreateObject(name);
    pw::GameObject* frame = Point(rt, "Rig", r.root->transform(), {0, 0, 0});
    // The scale sits on this inner object and not on the root, so the root keeps its own scale
    // free and setting that does not lose the factor.
    frame->transform()->SetLocalScale(Vec3::One() * kModelScale);
    Transform* m = frame->transform();
    r.body = Point(rt, "Body", m, {0, 0.45f, 0})->transform();
    r.head = Point(rt, "Head", r.body, {0, headHeight, 0})->transform();
    r.armL = Point(rt, "ArmL", r.body, {-width, shoulder, 0})->transform();
    r.armR = Point(rt, "ArmR", r.body, {width, shoulder, 0})->transform();
    // The legs hang on the frame and not on the body, unlike the head and arms, so a body that
    // bobs or leans does not drag the feet with it.
    r.legL = Point(rt, "LegL", m, {-0.15f, 0.45f, 0})->transform();
    r.legR = Point(rt, "LegR", m, {0.15f, 0.45f, 0})->transform();
    return r;
}

void Part(pw::Runtime& rt, Transform* bone, MeshKind kind, Color c, Vec3 pos, Vec3 size, Vec3 euler = {}) {
    // These shapes all share one name and a plain material. A shape that must be found by name, or
    // that glows, calls Shape directly instead.
    Shape(rt, "Part", bone, kind, pal::Plain(c), pos, size, euler);
}

// The body renderer, the one a computer racer recolours.
void Torso(pw::Runtime& rt, Transform* body, MeshKind kind, Color c, Vec3 pos, Vec3 size) {
    // Each dress function calls this once, so the name is unique within a model. A recolour
    // reaches this shape alone; bellies, heads and limbs keep their colours.
    Shape(rt, kBodyMesh, body, kind, pal::Plain(c), pos, size);
}

// The gap is the distance of each eye from the middle, so the eyes are twice that far apart. The z
// value must reach the surface of the head or the eyes sink into it.
void Eyes(pw::Runtime& rt, Transform* head, float y, float z, float gap, Color c = kBlack, float size = 0.08f) {
    for (float x : {-gap, gap}) Part(rt, head, MeshKind::Sphere, c, {x, y, z}, Vec3::One() * size);
}

void Limbs(pw::Runtime& rt, const Rig& r, MeshKind kind, Color arm, Color leg, Vec3 armSize, Vec3 legSize) {
    // Moving the shape down by half its length puts the bone at its top, so the limb swings from
    // the shoulder or hip and not about its middle. The robot's arm box, 0.34 long, is centred at
    // -0.17 and spans 0 to -0.34.
    for (Transform* a : {r.armL, r.armR}) Part(rt, a, kind, arm, {0, -armSize.y / 2, 0}, armSize);
    for (Transform* l : {r.legL, r.legR}) Part(rt, l, kind, leg, {0, -legSize.y / 2, 0}, legSize);
}

void Penguin(pw::Runtime& rt, const Rig& r) {
    Torso(rt, r.body, MeshKind::Sphere, kBlack, {0, 0.3f, 0}, {0.62f, 0.8f, 0.55f});
    // The belly is a smaller ball pushed forward. Its front is at 0.1 + 0.21 = 0.31 against 0.275
    // for the black body, so it shows in front, while at the sides its 0.24 stays inside 0.31. The
    // face below works the same way.
    Part(rt, r.body, MeshKind::Sphere, kWhite, {0, 0.26f, 0.1f}, {0.48f, 0.64f, 0.42f});
    Part(rt, r.head, MeshKind::Sphere, kBlack, {0, 0.12f, 0}, {0.46f, 0.42f, 0.44f});
    Part(rt, r.head, MeshKind::Sphere, kWhite, {0, 0.1f, 0.1f}, {0.34f, 0.3f, 0.3f});
    // A cone points up by default; a pitch of 90 degrees turns its tip forward to +z, the side the
    // models face.
    Part(rt, r.head, MeshKind::Cone, kOrange, {0, 0.08f, 0.3f}, {0.1f, 0.18f, 0.1f}, {90, 0, 0});
    Eyes(rt, r.head, 0.16f, 0.22f, 0.08f);
    // Stretched spheres serve as limbs here: arms thin in x make flippers, and legs long in z make
    // flat feet.
    Limbs(rt, r, MeshKind::Sphere, kBlack, kOrange, {0.12f, 0.42f, 0.22f}, {0.16f, 0.12f, 0.3f});
}

void SnowmanSkin(pw::Runtime& rt, const Rig& r) {
    // The torso is the upper ball and the lower one is a plain part, so a recolour changes only
    // the upper ball.
    Torso(rt, r.body, MeshKind::Sphere, kWhite, {0, 0.2f, 0}, Vec3::One() * 0.62f);
    Part(rt, r.body, MeshKind::Sphere, kWhite, {0, 0.0f, 0}, Vec3::One() * 0.7f);
    Part(rt, r.body, MeshKind::Cylinder, pal::kRed, {0, 0.48f, 0}, {0.42f, 0.09f, 0.42f});
    Part(rt, r.head, MeshKind::Sphere, kWhite, {0, 0.12f, 0}, Vec3::One() * 0.42f);
    Part(rt, r.head, MeshKind::Cylinder, kBlack, {0, 0.34f, 0}, {0.4f, 0.04f, 0.4f});
    Part(rt, r.head, MeshKind::Cylinder, kBlack, {0, 0.46f, 0}, {0.26f, 0.24f, 0.26f});
    Part(rt, r.head, MeshKind::Cone, kOrange, {0, 0.1f, 0.28f}, {0.08f, 0.24f, 0.08f}, {90, 0, 0});
    Eyes(rt, r.head, 0.18f, 0.18f, 0.08f);
    Limbs(rt, r, MeshKind::Cylinder, pal::kWood, kWhite, {0.05f, 0.45f, 0.05f}, {0.2f, 0.12f, 0.24f});
}

void Fox(pw::Runtime& rt, const Rig& r) {
    Torso(rt, r.body, MeshKind::Capsule, kOrange, {0, 0.28f, 0}, {0.44f, 0.3f, 0.4f});
    Part(rt, r.body, MeshKind::Sphere, kWhite, {0, 0.24f, 0.12f}, {0.3f, 0.4f, 0.24f});
    Part(rt, r.body, MeshKind::Capsule, kOrange, {0, 0.05f, -0.38f}, {0.18f, 0.22f, 0.18f}, {-60, 0, 0});
    Part(rt, r.body, MeshKind::Sphere, kWhite, {0, -0.08f, -0.56f}, Vec3::One() * 0.16f);
    Part(rt, r.head, MeshKind::Sphere, kOrange, {0, 0.12f, 0}, {0.44f, 0.38f, 0.4f});
    Part(rt, r.head, MeshKind::Cone, kWhite, {0, 0.07f, 0.26f}, {0.18f, 0.24f, 0.16f}, {90, 0, 0});
    // The muzzle cone is 0.24 long around z = 0.26, so its tip is at 0.38, where this nose sits.
    Part(rt, r.head, MeshKind::Sphere, kBlack, {0, 0.08f, 0.38f}, Vec3::One() * 0.06f);
    for (float x : {-0.13f, 0.13f}) Part(rt, r.head, MeshKind::Cone, kOrange, {x, 0.38f, 0}, {0.14f, 0.22f, 0.08f});
    Eyes(rt, r.head, 0.17f, 0.18f, 0.09f);
    Limbs(rt, r, MeshKind::Capsule, kOrange, kBlack, {0.1f, 0.2f, 0.1f}, {0.12f, 0.2f, 0.12f});
}

void Bear(pw::Runtime& rt, const Rig& r) {
    const Color brown = Color::FromBytes(130, 84, 50), tan = Color::FromBytes(210, 170, 120);
    Torso(rt, r.body, MeshKind::Sphere, brown, {0, 0.28f, 0}, {0.7f, 0.76f, 0.6f});
    Part(rt, r.body, MeshKind::Sphere, tan, {0, 0.24f, 0.14f}, {0.44f, 0.5f, 0.36f});
    Part(rt, r.head, MeshKind::Sphere, brown, {0, 0.14f, 0}, Vec3::One() * 0.48f);
    // The muzzle reaches z = 0.2 + 0.08 = 0.28, past the head's radius of 0.24, and the nose is
    // centred at that depth.
    Part(rt, r.head, MeshKind::Sphere, tan, {0, 0.08f, 0.2f}, {0.22f, 0.16f, 0.16f});
    Part(rt, r.head, MeshKind::Sphere, kBlack, {0, 0.12f, 0.28f}, Vec3::One() * 0.07f);
    for (float x : {-0.18f, 0.18f}) Part(rt, r.head, MeshKind::Sphere, brown, {x, 0.36f, 0}, Vec3::One() * 0.16f);
    Eyes(rt, r.head, 0.2f, 0.2f, 0.1f);
    Limbs(rt, r, MeshKind::Capsule, brown, brown, {0.16f, 0.22f, 0.16f}, {0.18f, 0.2f, 0.18f});
}

void Elf(pw::Runtime& rt, const Rig& r) {
    const Color green = Color::FromBytes(40, 160, 80);
    Torso(rt, r.body, MeshKind::Cone, green, {0, 0.22f, 0}, {0.56f, 0.62f, 0.5f});
    Part(rt, r.body, MeshKind::Cylinder, kBlack, {0, 0.1f, 0}, {0.4f, 0.06f, 0.36f});
    Part(rt, r.body, MeshKind::Box, pal::kGold, {0, 0.1f, 0.18f}, {0.1f, 0.08f, 0.04f});
    Part(rt, r.head, MeshKind::Sphere, kSkin, {0, 0.1f, 0}, Vec3::One() * 0.36f);
    Part(rt, r.head, MeshKind::Cone, pal::kRed, {0, 0.4f, -0.05f}, {0.36f, 0.46f, 0.36f}, {-15, 0, 0});
    // The bobble sits on the hat's tip. The hat is centred at y 0.4, z -0.05 and leans back 15
    // degrees, so half its 0.46 length ends near y 0.62, z -0.11. Moving or tilting the hat means
    // moving this too.
    Part(rt, r.head, MeshKind::Sphere, kWhite, {0, 0.62f, -0.12f}, Vec3::One() * 0.1f);
    // A negative roll leans an upright cone towards +x, so the sign follows the side and both ear
    // tips point outwards.
    for (float x : {-0.19f, 0.19f})
        Part(rt, r.head, MeshKind::Cone, kSkin, {x, 0.12f, 0}, {0.06f, 0.16f, 0.06f}, {0, 0, x > 0 ? -70.0f : 70.0f});
    Eyes(rt, r.head, 0.13f, 0.16f, 0.07f);
    Limbs(rt, r, MeshKind::Capsule, green, pal::kRed, {0.09f, 0.2f, 0.09f}, {0.1f, 0.2f, 0.1f});
}

void Robot(pw::Runtime& rt, const Rig& r) {
    const Color steel = Color::FromBytes(150, 160, 175), dark = Color::FromBytes(70, 78, 92);
    Torso(rt, r.body, MeshKind::RoundedBox, steel, {0, 0.28f, 0}, {0.56f, 0.56f, 0.42f});
    // The torso's front face is at z = 0.21, so this 0.02 thick plate stands out by 0.01 and the
    // two faces never share a plane, which would flicker.
    Part(rt, r.body, MeshKind::Box, dark, {0, 0.3f, 0.21f}, {0.3f, 0.2f, 0.02f});
    Part(rt, r.head, MeshKind::RoundedBox, steel, {0, 0.16f, 0}, {0.42f, 0.34f, 0.36f});
    Part(rt, r.head, MeshKind::Cylinder, dark, {0, 0.4f, 0}, {0.04f, 0.2f, 0.04f});
    Shape(rt, "Lamp", r.head, MeshKind::Sphere, pal::Glow(pal::kRed, Color::FromBytes(200, 30, 30)), {0, 0.52f, 0},
          Vec3::One() * 0.09f);
    // Made here and not through Eyes, which only gives plain colours.
    for (float x : {-0.09f, 0.09f})
        Shape(rt, "Eye", r.head, MeshKind::Sphere,
              pal::Glow(Color::FromBytes(120, 230, 255), Color::FromBytes(40, 160, 220)), {x, 0.18f, 0.18f},
              Vec3::One() * 0.09f);
    Limbs(rt, r, MeshKind::Box, dark, dark, {0.1f, 0.34f, 0.1f}, {0.13f, 0.4f, 0.13f});
}

void Yeti(pw::Runtime& rt, const Rig& r) {
    const Color fur = Color::FromBytes(232, 240, 252), face = Color::FromBytes(110, 160, 220);
    Torso(rt, r.body, MeshKind::Sphere, fur, {0, 0.34f, 0}, {0.86f, 0.9f, 0.7f});
    Part(rt, r.head, MeshKind::Sphere, fur, {0, 0.22f, 0}, Vec3::One() * 0.5f);
    Part(rt, r.head, MeshKind::Sphere, face, {0, 0.18f, 0.16f}, {0.32f, 0.28f, 0.22f});
    for (float x : {-0.2f, 0.2f})
        Part(rt, r.head, MeshKind::Cone, kWhite, {x, 0.46f, 0}, {0.08f, 0.18f, 0.08f}, {0, 0, x > 0 ? -25.0f : 25.0f});
    Eyes(rt, r.head, 0.24f, 0.26f, 0.08f);
    // The face ball reaches z = 0.16 + 0.11 = 0.27, so at this depth the mouth stays in view.
    Part(rt, r.head, MeshKind::Box, kWhite, {0, 0.1f, 0.27f}, {0.16f, 0.04f, 0.02f});
    Limbs(rt, r, MeshKind::Capsule, fur, fur, {0.2f, 0.3f, 0.2f}, {0.2f, 0.2f, 0.2f});
}

void Reindeer(pw::Runtime& rt, const Rig& r) {
    const Color brown = Color::FromBytes(160, 110, 70), cream = Color::FromBytes(240, 220, 190);
    Torso(rt, r.body, MeshKind::Capsule, brown, {0, 0.28f, 0}, {0.46f, 0.3f, 0.44f});
    Part(rt, r.body, MeshKind::Sphere, cream, {0, 0.24f, 0.13f}, {0.3f, 0.38f, 0.24f});
    Part(rt, r.head, MeshKind::Sphere, brown, {0, 0.12f, 0}, {0.38f, 0.36f, 0.42f});
    Shape(rt, "Nose", r.head, MeshKind::Sphere, pal::Glow(pal::kRed, Color::FromBytes(160, 20, 20)), {0, 0.08f, 0.24f},
          Vec3::One() * 0.11f);
    // Each antler is a beam leaning out 20 degrees and a branch leaning out 65. For the right one
    // the beam is centred at x 0.156 and the branch at x 0.24; the branch's inner end comes to
    // about x 0.17, y 0.47, which lies on the beam.
    for (float x : {-0.12f, 0.12f}) {
        const float side = x > 0 ? 1.0f : -1.0f;
        Part(rt, r.head, MeshKind::Cylinder, pal::kWood, {x * 1.3f, 0.44f, -0.02f}, {0.04f, 0.3f, 0.04f},
             {0, 0, -20 * side});
        Part(rt, r.head, MeshKind::Cylinder, pal::kWood, {x * 2.0f, 0.5f, 0.02f}, {0.035f, 0.16f, 0.035f},
             {0, 0, -65 * side});
    }
    Eyes(rt, r.head, 0.18f, 0.17f, 0.08f);
    Limbs(rt, r, MeshKind::Capsule, brown, kBlack, {0.09f, 0.2f, 0.09f}, {0.1f, 0.2f, 0.1f});
}

struct SkinLook {
    const char* title;
    float shoulder, headHeight, width;
    // A plain function pointer, so each dress function needs exactly this signature.
    void (*dress)(pw::Runtime&, const Rig&);
};

// The row index is the skin id, so the order must not change. A new skin needs kSkinCount raised
// along with its row: too many rows do not compile, while too few leave rows with a null title and
// a null dress function.
const std::array<SkinLook, kSkinCount> kLooks{{
    {"Penguin", 0.5f, 0.7f, 0.32f, Penguin},
    {"Snowman", 0.3f, 0.58f, 0.36f, SnowmanSkin},
    {"Fox", 0.45f, 0.62f, 0.24f, Fox},
    {"Bear", 0.5f, 0.72f, 0.36f, Bear},
    {"Elf", 0.4f, 0.56f, 0.22f, Elf},
    {"Robot", 0.48f, 0.58f, 0.34f, Robot},
    {"Yeti", 0.6f, 0.8f, 0.46f, Yeti},
    {"Reindeer", 0.45f, 0.62f, 0.24f, Reindeer},
}};

// The two booster flames at the feet, off until a booster runs.
pw::GameObject* Flame(pw::Runtime& rt, Transform* leg, const char* name) {
    // Hung on the leg so that it moves with the foot. The pitch of -100 degrees points the tip
    // backwards and slightly down.
    pw::GameObject* go =
        Shape(rt, name, leg, MeshKind::Cone, pal::Glow(Color::FromBytes(255, 170, 40), Color::FromBytes(255, 90, 0)),
              {0, -0.4f, -0.12f}, {0.14f, 0.3f, 0.14f}, {-100, 0, 0});
    go->SetActive(false);
    return go;
}

// The id must be from 0 to kSkinCount - 1, as the table lookup does not check it; the loop in
// RegisterSkinModels passes only such ids.
pw::GameObject* BuildSkin(pw::Runtime& rt, int id) {
    const SkinLook& look = kLooks[size_t(id)];
    Rig rig = MakeRig(rt, SkinName(id), look.shoulder, look.headHeight, look.width);
    look.dress(rt, rig);
    auto* events = rig.root->AddComponent<CharacterEvent>();
    // A child of the head bone, so it follows the head's movement, 0.6 rig units above the bone.
    events->transHead = Point(rt, kHeadPoint, rig.head, {0, 0.6f, 0})->transform();
    events->OLeft = Flame(rt, rig.legL, "BoosterLeft");
    events->ORight = Flame(rt, rig.legR, "BoosterRight");
    // Added after the rig and its shapes, so the bones it poses already exist.
    auto* animator = rig.root->AddComponent<pw::Animator>();
    animator->SetController(SkinAnimator(id));
    animator->poseOnlyDrawn = true;  // the bones carry meshes, the flames and the emoji's anchor
    return rig.root;
}

}  // namespace

std::string SkinName(int id) { return "Skin_" + std::to_string(id); }

std::string SkinIcon(int id) { return "skin:" + SkinName(id); }

// Accepts any id: -1 or 8 gives an empty title. The range test has to come before the cast, which
// would turn -1 into a huge index.
std::string SkinTitle(int id) { return id >= 0 && id < kSkinCount ? kLooks[size_t(id)].title : ""; }

void RegisterSkinModels(pw::Runtime& rt) {
    // Names already registered are skipped, so a second call changes nothing. The id is captured
    // by value because the loop variable is gone by the time a template is built.
    for (int id = 0; id < kSkinCount; ++id)
        if (!rt.templates().Has(SkinName(id)))
            rt.templates().Register(SkinName(id), [id](pw::Runtime& r) { return BuildSkin(r, id); });
}

}  // namespace content
