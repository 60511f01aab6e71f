/*
 * Gives the transport kinds their shared steps for taking over a racer and for showing one colour
 * variant. Whether a racer is already carried is read from its own isBlockControl flag, so no ride
 * keeps a list here.
 */
#include "bridges/TransportBridge.h"

#include "bridges/BridgeRider.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

void TransportBridge::SetupColor(const pw::Material& /*mat*/, int id) {
    for (auto& renderer : meshColor)
        if (renderer) renderer->gameObject()->SetActive(false);
    // Since all were hidden first, a repeated call swaps the colour, and an id outside the list,
    // such as -1, shows none.
    if (id >= 0 && id < int(meshColor.size()) && meshColor[size_t(id)])
        meshColor[size_t(id)]->gameObject()->SetActive(true);
}

bool TransportBridge::IsRiding(const BridgeRider& character) { return character.isBlockControl; }

void TransportBridge::StopRacer(BridgeRider& character) {
    character.StopAllCoroutines();
    pw::Tweens::KillTweensOf(character.transform());
}

pw::Rigidbody* TransportBridge::Body(const BridgeRider& character) {
    return character.gameObject()->GetComponent<pw::Rigidbody>();
}

void TransportBridge::SetKinematic(const BridgeRider& character, bool kinematic) {
    if (pw::Rigidbody* body = Body(character)) body->SetKinematic(kinematic);
}

void TransportBridge::SetAnimStage(const BridgeRider& character, int value) {
    if (pw::Animator* a = character.anim.Get()) a->SetInteger("stage", value);
}
