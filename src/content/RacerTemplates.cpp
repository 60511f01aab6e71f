#include "content/RacerTemplates.h"

#include "audio/SoundController.h"
#include "content/CourseData.h"
#include "content/EmojiArt.h"
#include "content/LaneSymbol.h"
#include "content/Palette.h"
#include "content/Shapes.h"
#include "content/SkinModels.h"
#include "content/SnowHits.h"
#include "content/WorldUiAnchor.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiBuilder.h"
#include "localisation/AutoChangeFontWorld.h"
#include "racers/AIPlayer.h"
#include "racers/BallDistance.h"
#include "racers/CharacterBase.h"
#include "racers/CharacterEvent.h"
#include "racers/EmojiControl.h"
#include "racers/PlayerController.h"
#include "racers/SnowBall.h"

namespace content {

namespace {

using pw::Transform;
using pw::Vec3;
namespace pal = palette;

constexpr int kEmojiCanvasOrder = -10;  // under every panel
constexpr float kBodyReach = 0.6f;       // the body trigger's radius
constexpr float kProbeAhead = 0.45f;     // less than the body's reach
// Slot size, sideways offset of each slot from the anchor's middle, and lift above the followed
// point, all in canvas units.
constexpr float kSlotSize = 120, kSlotGap = 70, kAboveHead = 60;

void BuildBody(pw::GameObject* root) {
    root->SetTag("Player");
    // With height 2.2 and centre 1.1 the capsule stands on the racer's origin, its lowest point at
    // y 0.
    auto* trigger = root->AddComponent<pw::CapsuleCollider>(kBodyReach, 2.2f);
    trigger->SetCenter({0, 1.1f, 0});
    trigger->SetTrigger(true);
    // The racers move themselves (by steering or along paths), never by physics: the body is
    // kinematic, and frozen in place and turn for when a ride hands it back to physics, so
    // contacts never push a racer off its ground or out of its bridge.
    auto* body = root->AddComponent<pw::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->SetConstraints(pw::Rigidbody::FreezePosition | pw::Rigidbody::FreezeRotation);
}

void BuildSolid(pw::Runtime& rt, Transform* root) {
    pw::GameObject* solid = Point(rt, "Solid", root, {0, 0, 0});
    solid->AddComponent<pw::CapsuleCollider>(0.45f, 2.0f)->SetCenter({0, 1.0f, 0});
}

// objSnow (scale = ball size, kept ahead by BallDistance) > objSnowRotate (spins) > snowModel.
void BuildBall(pw::Runtime& rt, CharacterBase& c, Transform* rotate) {
    pw::GameObject* holder = Point(rt, "objSnow", rotate, {0, 0, 0.3f});
    holder->AddComponent<BallDistance>();
    const Vec3 centre{0, kBallRadius, kBallRadius + 0.02f};
    pw::GameObject* spin = Point(rt, "objSnowRotate", holder->transform(), centre);
    pw::GameObject* model = Shape(rt, "snowModel", spin->transform(), pw::MeshKind::Sphere, pal::Plain(pal::kSnow),
                                  {0, 0, 0}, Vec3::One() * (2 * kBallRadius));
    model->SetTag("SnowBall");
    model->AddComponent<pw::SphereCollider>(0.5f)->SetTrigger(true);
    model->AddComponent<SnowBall>()->roller = &c;
    c.objSnow = holder->transform();
    c.objSnowRotate = spin->transform();
    c.snowModel = model->transform();
    c.transSnowTop = Point(rt, "transSnowTop", holder->transform(), centre + Vec3{0, kBallRadius, 0})->transform();
    Point(rt, kSnowHitRoot, holder->transform(), centre);
    Point(rt, kSnowHitNeo, holder->transform(), centre + Vec3{kBallRadius, 0, 0});
    pw::GameObject* trail = Point(rt, "objTrail", holder->transform(), {0, 0.01f, centre.z});
    auto* ribbon = trail->AddComponent<pw::TrailRenderer>();
    ribbon->time = 1.6f;
    ribbon->startWidth = 0.45f;
    ribbon->endWidth = 0.3f;
    ribbon->startColor = pal::kSnowShade.WithAlpha(0.9f);
    ribbon->endColor = pal::kSnowShade.WithAlpha(0);
    ribbon->emitting = false;
    c.objTrail = ribbon;
    holder->SetActive(false);
}

void BuildLabel(pw::Runtime& rt, CharacterBase& c, Transform* root) {
    pw::GameObject* go = Point(rt, "txtName", root, {0, 3.0f, 0});
    auto* label = go->AddComponent<pw::TextMesh>();
    label->fontSize = 40;
    label->characterSize = 0.13f;  // legible on a small phone: about 11 CSS pixels or more
    label->faceCamera = true;
    go->AddComponent<AutoChangeFontWorld>();  // the player's name may be in any language's script
    c.txtName = label;
}

// The display follows the head in the world; its bubbles live on a canvas of their own, kept
// over that point on the screen.
void BuildEmoji(pw::Runtime& rt, CharacterBase& c, Transform* root) {
    pw::GameObject* go = Point(rt, "EmojiControl", root, {0, 2.4f, 0});
    auto* display = go->AddComponent<EmojiControl>();
    pw::Canvas* canvas = pw::UiBuilder::CreateCanvas("EmojiCanvas", kEmojiCanvasOrder);
    canvas->transform()->SetParent(root, false);
    pw::RectTransform* anchor = pw::UiBuilder::CreatePanel("EmojiAnchor", canvas->transform());
    // Two slots and the gap give a width of 2 * 120 + 70 = 310. The slot centres lie at -70 and
    // +70, so the slots themselves cover -130 to 130 and leave 20 free between them.
    anchor->AnchorAt({0, 0}, {2 * kSlotSize + kSlotGap, kSlotSize});
    auto* follow = anchor->gameObject()->AddComponent<WorldUiAnchor>();
    follow->target = go->transform();
    follow->offset = {0, kAboveHead};
    for (bool left : {true, false}) {
        pw::RectTransform* slot = pw::UiBuilder::CreatePanel(left ? "transLeft" : "transRight", anchor->transform());
        slot->AnchorAt({0.5f, 0.5f}, {kSlotSize, kSlotSize}, {left ? -kSlotGap : kSlotGap, 0});
        pw::RectTransform* inner =
            pw::UiBuilder::CreatePanel(left ? "transRootLeft" : "transRootRight", slot->transform());
        // Both slots start hidden, scaled to zero as well as inactive, so activating one is not
        // enough to show a bubble; its scale has to be raised too.
        slot->transform()->SetLocalScale({0, 0, 0});
        slot->gameObject()->SetActive(false);
        (left ? display->transLeft : display->transRight) = slot->transform();
        (left ? display->transRootLeft : display->transRootRight) = inner->transform();
    }
    c.emojiControl = display;
}

// A booster glow around the whole racer (small or no ball) and a smaller one at its feet.
void BuildBoosterEffects(pw::Runtime& rt, Transform* root) {
    for (bool global : {true, false}) {
        pw::GameObject* fx = rt.templates().Instantiate(kBoosterFx, root);
        // Without the glow template the racer is still built, just without the effect.
        if (!fx) continue;
        // BuildRacer finds the two copies by these names, which also tell them apart, as both come
        // from the same template.
        fx->name = global ? kBoosterGlobal : kBoosterLocal;
        fx->transform()->SetLocalPosition({0, global ? 0.6f : 0.2f, 0});
        fx->GetComponent<pw::ParticleEffect>()->scale = global ? 1.0f : 0.6f;
        fx->SetActive(false);
    }
}

// Searches depth first, starting with t itself, and returns the first object of that name in child
// order, or null when there is none.
Transform* FindDeep(Transform* t, std::string_view name) {
    if (t->gameObject()->name == name) return t;
    for (Transform* child : t->children())
        if (Transform* found = FindDeep(child, name)) return found;
    return nullptr;
}

pw::GameObject* BuildRacer(pw::Runtime& rt, RacerKind kind, const RacerTuning& tuning) {
    pw::GameObject* root = rt.CreateObject(kind == RacerKind::Player ? kPlayerRacer : kComputerRacer);
    BuildBody(root);
    CharacterBase* c = AddRacerComponent(root, kind);
    Transform* t = root->transform();
    BuildSolid(rt, t);
    c->transMove = t;
    c->transRotate = Point(rt, "transRotate", t, {0, 0, 0})->transform();
    c->speed = tuning.speed;
    c->speedSnow = tuning.speedSnow;
    c->speedSnowEnd = tuning.speedSnowEnd;
    if (auto* computer = dynamic_cast<AIPlayer*>(c)) computer->speedByLevel = tuning.speedByLevel;
    BuildBall(rt, *c, c->transRotate.Get());
    BuildLabel(rt, *c, t);
    auto* symbol = Point(rt, "LaneSymbol", t, {0, 3.8f, 0})->AddComponent<LaneSymbol>();
    symbol->racer = c;
    symbol->size = 0.7f;
    BuildEmoji(rt, *c, t);
    // Far enough back that the winner's pose and its ball fit in the clear middle of the screen.
    c->transCam = Point(rt, "transCam", t, {0, 7.0f, -5.4f})->transform();
    // The ground probe stays inside the body trigger's reach, so the racer is already in a
    // bridge's volume (and the deck starts to grow) before its probe leaves the island.
    pw::GameObject* probe = Point(rt, kCheckMove, c->transRotate.Get(), {0, 0.5f, kProbeAhead});
    if (kind == RacerKind::Player) BuildBoosterEffects(rt, t);
    if (auto* player = dynamic_cast<PlayerController*>(c)) {
        player->posCheckMove = probe->transform();
        if (Transform* fx = t->Find(kBoosterGlobal)) player->fx_Booster_Global = fx->gameObject();
        if (Transform* fx = t->Find(kBoosterLocal)) player->fx_Booster_Local = fx->gameObject();
    }
    AttachSnowHits(rt, *c);
    if (pw::GameObject* model = rt.templates().Instantiate(SkinName(0), c->transRotate.Get())) DressRacer(*c, model);
    return root;
}

pw::GameObject* BuildBoosterFx(pw::Runtime& rt) {
    pw::GameObject* go = rt.CreateObject(kBoosterFx);
    auto* fx = go->AddComponent<pw::ParticleEffect>(pw::ParticleKind::Smoke);
    fx->color = pw::Color::FromBytes(255, 200, 60);
    fx->loop = true;
    return go;
}

// The player's running steps: a looped source kept muted until the racer runs.
void AddFootsteps(PlayerController& player) {
    const SoundController* sound = SoundController::instance.Get();
    if (!sound || !sound->footsteps.Clip) return;
    auto* walk = player.gameObject()->AddComponent<pw::AudioSource>();
    walk->SetClip(sound->footsteps.Clip);
    walk->SetVolume(sound->footsteps.Volume);
    walk->SetLoop(true);
    walk->SetMute(true);
    walk->playOnAwake = true;
    player.audio_Walk = walk;
}

}  // namespace

CharacterBase* AddRacerComponent(pw::GameObject* racer, RacerKind kind) {
    if (kind == RacerKind::Player) {
        auto* player = racer->AddComponent<PlayerController>();
        AddFootsteps(*player);
        return player;
    }
    return racer->AddComponent<AIPlayer>();
}

void DressRacer(CharacterBase& racer, pw::GameObject* model) {
    Transform* m = model->transform();
    m->SetLocalPosition({0, 0, 0});
    m->SetLocalRotation(pw::Quat());
    m->SetLocalScale(Vec3::One());
    racer.anim = model->GetComponent<pw::Animator>();
    racer.charEvent = model->GetComponent<CharacterEvent>();
    if (CharacterEvent* e = racer.charEvent.Get()) {
        e->main = &racer;
        if (EmojiControl* emoji = racer.emojiControl.Get()) emoji->transFollower = e->transHead;
    }
    if (Transform* body = FindDeep(m, kBodyMesh)) racer.mesh = body->gameObject()->GetComponent<pw::MeshRenderer>();
    racer.oldStage = CharacterStage::None;  // the new animator takes the present state
}

void RegisterRacerTemplates(pw::Runtime& rt, const CourseData& data) {
    RegisterSkinModels(rt);
    RegisterEmojiArt(rt);
    pw::TemplateRegistry& t = rt.templates();
    // Names already taken are left alone, so on a repeated call the racers keep the tuning of the
    // first one, even if other data is passed.
    if (!t.Has(kBoosterFx)) t.Register(kBoosterFx, BuildBoosterFx);
    if (!t.Has(kPlayerRacer))
        t.Register(kPlayerRacer,
                   [tuning = data.player](pw::Runtime& r) { return BuildRacer(r, RacerKind::Player, tuning); });
    if (!t.Has(kComputerRacer))
        t.Register(kComputerRacer,
                   [tuning = data.computer](pw::Runtime& r) { return BuildRacer(r, RacerKind::Computer, tuning); });
}

}  // namespace content
