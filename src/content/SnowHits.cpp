/*
 * Registers the snow puff template and wires a racer's ball to a SnowHitManager; registration has
 * to come first, because the wiring looks the template up by name.
 */
#include "content/SnowHits.h"

#include "content/Shapes.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleEffect.h"
#include "racers/CharacterBase.h"
#include "racers/SnowHitManager.h"

namespace content {

void RegisterSnowHitTemplate(pw::Runtime& rt) {
    rt.templates().Register(kSnowHit, [](pw::Runtime& r) {
        pw::GameObject* go = r.CreateObject(kSnowHit);
        auto* fx = go->AddComponent<pw::ParticleEffect>(pw::ParticleKind::SnowPuff);
        fx->color = pw::Color::FromBytes(246, 250, 255);
        fx->playOnEnable = false;  // the snow-hit manager plays it once it has its size
        return go;
    });
}

SnowHitManager* AttachSnowHits(pw::Runtime& rt, CharacterBase& racer) {
    // A racer without the full ball hierarchy gets no manager, so callers must expect null.
    if (!racer.objSnow || !racer.objSnowRotate || !racer.snowModel) return nullptr;
    auto* hits = racer.gameObject()->AddComponent<SnowHitManager>();
    hits->character = &racer;
    hits->objSnowHit = rt.templates().Find(kSnowHit);
    hits->transParent = racer.objSnow;
    hits->transRoot = racer.objSnowRotate;
    // Half a unit is the ball's radius, and as a child of the rotating object the point rides
    // round with the roll.
    hits->transNeo = Point(rt, "SnowHitNeo", racer.objSnowRotate.Get(), {0, 0.5f, 0})->transform();
    return hits;
}

}  // namespace content
