/*
 * Shows one colour variant by switching the renderers' objects, and gives the rides static helpers
 * that act on the racer passed in and keep no state. Body is null for a racer without a Rigidbody;
 * SetKinematic then does nothing, as does SetAnimStage without an animator.
 */
#include "bridges/TransportBridge.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "racers/CharacterBase.h"

void TransportBridge::SetupColor(const pw::Material& /*mat*/, int id) {
    for (auto& renderer : meshColor)
        if (renderer) renderer->gameObject()->SetActive(false);
    // The id is the index into meshColor; one outside the list, such as -1, leaves every variant
    // hidden.
    if (id >= 0 && id < int(meshColor.size()) && meshColor[size_t(id)])
        meshColor[size_t(id)]->gameObject()->SetActive(true);
}

bool TransportBridge::IsRiding(const CharacterBase& character) { return character.isBlockControl; }

void TransportBridge::StopRacer(CharacterBase& character) {
    character.StopAllCoroutines();
    pw::Tweens::KillTweensOf(character.transform());
}

pw::Rigidbody* TransportBridge::Body(const CharacterBase& character) {
    return character.gameObject()->GetComponent<pw::Rigidbody>();
}

void TransportBridge::SetKinematic(const CharacterBase& character, bool kinematic) {
    if (pw::Rigidbody* body = Body(character)) body->SetKinematic(kinematic);
}

void TransportBridge::SetAnimStage(const CharacterBase& character, int value) {
    if (pw::Animator* a = character.anim.Get()) a->SetInteger("stage", value);
}
