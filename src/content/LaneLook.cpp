/*
 * Ties one racer to its lane on screen and swaps the palette that lane colours come from.
 * MarkPlayerLane hangs a ring on the racer, tints its name and creates a separate marker object
 * that starts hidden. ApplyColorBlindLook rewrites the shared render settings first, because the
 * name tint and the symbols' refresh come after it.
 */
#include "content/LaneLook.h"

#include "content/LaneSymbol.h"
#include "content/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/TextMesh.h"
#include "match/GameManager.h"
#include "racers/LaneMarker.h"
#include "racers/PlayerController.h"

namespace content {

namespace {

using pw::MeshKind;
using pw::Vec3;

// Any alpha below 1 also switches the material to transparent: the ring (0.75) and the glow (0.55)
// blend, while the arrow keeps the default 1 and stays opaque.
pw::Material Lane(int id, float alpha = 1) {
    pw::Material m = pw::Material::Racer(id);
    m.color.a = alpha;
    m.transparent = alpha < 1;
    m.emissive = pw::Color::FromBytes(40, 40, 40);
    return m;
}

void BuildRing(pw::Runtime& rt, PlayerController& player) {
    pw::Transform* root = player.transform();
    Shape(rt, "LaneRing", root, MeshKind::Cylinder, Lane(player.idCharacter, 0.75f), {0, 0.03f, 0}, {1.9f, 0.03f, 1.9f});
}

// A glow on the ground where the bridge starts and an arrow bobbing over it, pointing down.
void BuildMarker(pw::Runtime& rt, PlayerController& player) {
    pw::GameObject* root = rt.CreateObject("LaneMarker");
    auto* marker = root->AddComponent<LaneMarker>();
    marker->player = &player;
    pw::GameObject* shown = Point(rt, "Shown", root->transform(), {0, 0, 0});
    const int id = player.idCharacter;
    Shape(rt, "Glow", shown->transform(), MeshKind::Cylinder, Lane(id, 0.55f), {0, 0.03f, 0}, {3.0f, 0.03f, 3.0f});
    // The arrow's parts hang under their own node, so moving it leaves the glow still.
    pw::GameObject* bob = Point(rt, "Bob", shown->transform(), {0, 0, 0});
    Shape(rt, "Tip", bob->transform(), MeshKind::Cone, Lane(id), {0, 1.9f, 0}, {1.9f, 1.5f, 1.9f}, {180, 0, 0});
    Shape(rt, "Shaft", bob->transform(), MeshKind::Box, Lane(id), {0, 3.4f, 0}, {0.75f, 1.6f, 0.75f});
    marker->objArrow = shown;
    marker->transBob = bob->transform();
    // Only the child is switched off; the root carrying LaneMarker stays active.
    shown->SetActive(false);
}

void ColourPlayerName() {
    GameManager* match = GameManager::instance.Get();
    PlayerController* player = match ? match->player.Get() : nullptr;
    if (pw::TextMesh* name = player ? player->txtName.Get() : nullptr)
        name->color = pw::RenderWorld::Current().settings.RacerColor(player->idCharacter);
}

}  // namespace

// RefreshAll reads the stored option, not this argument, so the option must be saved before the
// call.
void ApplyColorBlindLook(bool on) {
    auto& colors = pw::RenderWorld::Current().settings.racerColors;
    // Fresh settings supply the usual colours, so nothing has to be remembered when the look is
    // turned on. Palette entries past the four colour-blind ones keep their usual colour either
    // way.
    const pw::RenderSettings usual;
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = on && i < kColorBlindLanes.size() ? kColorBlindLanes[i] : usual.racerColors[i];
    ColourPlayerName();
    LaneSymbol::RefreshAll();
}

void MarkPlayerLane(pw::Runtime& rt, PlayerController* player) {
    if (!player) return;
    BuildRing(rt, *player);
    if (pw::TextMesh* name = player->txtName.Get())
        name->color = pw::RenderWorld::Current().settings.RacerColor(player->idCharacter);
    BuildMarker(rt, *player);
}

}  // namespace content
