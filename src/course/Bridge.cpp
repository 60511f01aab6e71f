/*
 * Recolours a bridge's parts and, after a delay, moves the deck of an owner with an id above 0 to
 * the Default layer.
 */
#include "course/Bridge.h"

#include "core/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void Bridge::OnEnable() {
    Timer::Schedule(this, kLayerSwitchDelay, [this] {
        // The owner is read when the delay ends, not when the call is scheduled.
        if (idCharacter > 0) MoveDeckToDefaultLayer();
    });
}

void Bridge::MoveDeckToDefaultLayer() {
    pw::Transform* deck = objLand.Get();
    if (!deck) return;
    deck->gameObject()->SetLayer("Default");
    if (deck->childCount() > 0) deck->GetChild(0)->gameObject()->SetLayer("Default");
}

void Bridge::SetupColor(const pw::Material& mat, int /*id*/) {
    for (auto& renderer : meshColor)
        if (renderer) renderer->material = mat;
}
