/*
 * Keeps a dark shape on a lane's object in step with the colour-blind option. Refresh is the
 * single point of decision: it reads the lane, builds the shape if needed and switches it on or
 * off. It runs on enable, at start and, through RefreshAll, when the look changes.
 */
#include "content/LaneSymbol.h"

#include <vector>

#include "content/Shapes.h"
#include "core/ComfortSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "racers/CharacterBase.h"

namespace content {

namespace {

using pw::MeshKind;
using pw::Vec3;

// Dark ink reads on the snow, the sky and every lane colour alike.
pw::Material Ink() {
    return pw::Material::Emissive(pw::Color::FromBytes(24, 28, 44), pw::Color::FromBytes(10, 12, 20));
}

}  // namespace

// Again at the first frame: a bridge takes its lane's colour after it is created.
void LaneSymbol::OnEnable() { Refresh(); }
void LaneSymbol::Start() { Refresh(); }

// A racer wins over a renderer when both are set; with neither, -1 keeps the symbol hidden.
int LaneSymbol::Lane() const {
    if (const CharacterBase* r = racer.Get()) return r->idCharacter;
    if (const pw::MeshRenderer* m = laneSource.Get()) return m->material.racerColorId;
    return -1;
}

void LaneSymbol::Refresh() {
    const int lane = Lane();
    const bool on = ComfortSettings::ColorBlind() && lane >= 0;
    // While the option is off nothing is built. A lane change, say from 0 to 2, replaces the ball
    // with a cube.
    if (on && builtFor_ != lane) Build(lane);
    if (pw::GameObject* s = shape_.Get(); s && s->activeSelf() != on) s->SetActive(on);
}

void LaneSymbol::RefreshAll() {
    pw::Runtime* rt = pw::Runtime::Current();
    if (!rt) return;
    std::vector<LaneSymbol*> all;
    rt->FindObjectsOfType(all);
    for (LaneSymbol* s : all) s->Refresh();
}

void LaneSymbol::Build(int lane) {
    pw::Runtime* rt = pw::Runtime::Current();
    if (!rt) return;
    if (pw::GameObject* old = shape_.Get()) pw::Object::DestroyImmediate(old);
    pw::GameObject* root = Point(*rt, "Symbol", transform(), {0, 0, 0});
    pw::Transform* t = root->transform();
    const float s = size;
    // Lanes past the fourth wrap round: lane 5 gives 5 % 4 = 1, a cone. Refresh lets no negative
    // lane through.
    switch (lane % kSymbols) {
        case 0:
            Shape(*rt, "Ball", t, MeshKind::Sphere, Ink(), {0, 0, 0}, Vec3::One() * s);
            break;
        case 1:
            Shape(*rt, "Cone", t, MeshKind::Cone, Ink(), {0, 0, 0}, {s, s * 1.1f, s});
            break;
        case 2:
            Shape(*rt, "Cube", t, MeshKind::Box, Ink(), {0, 0, 0}, Vec3::One() * (s * 0.85f), {0, 45, 0});
            break;
        default:
            Shape(*rt, "CrossA", t, MeshKind::Box, Ink(), {0, 0, 0}, {s * 1.2f, s * 0.35f, s * 0.35f});
            Shape(*rt, "CrossB", t, MeshKind::Box, Ink(), {0, 0, 0}, {s * 0.35f, s * 1.2f, s * 0.35f});
            break;
    }
    shape_ = root;
    // Recorded only after a finished build, so a call that found no runtime is tried again at the
    // next Refresh.
    builtFor_ = lane;
}

}  // namespace content
