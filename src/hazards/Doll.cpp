/*
 * Repeats a scan while the player is on the doll's island: open the beam, spin the head, catch the
 * racers in the cone, close the beam. RollSequence sets the order, and the lengths of the sounds
 * serve as the step times, so the catch comes after the spin has ended. Spin decides where the
 * head points and CheckCatch tests each racer against that direction with InCone.
 */
#include "hazards/Doll.h"

#include <cmath>
#include <numbers>

#include "audio/SoundController.h"
#include "course/IslandManager.h"
#include "engine/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "hazards/DollStage.h"
#include "match/state/MatchState.h"
#include "racers/CharacterBase.h"

namespace {
// A sound's length (the sound bank gives every record one), or a second without a sound
// controller (a test of the doll alone).
float Length(const SoundInfo* s) { return s && s->Clip && s->Clip->length() > 0 ? s->Clip->length() : 1.0f; }

void Play(const SoundInfo* s) {
    if (s && SoundController::instance) SoundController::instance->PlaySoundOneShot(*s);
}
}  // namespace

void Doll::StartRoll() {
    ownIslandIndex = mainIsland ? mainIsland->index : ownIslandIndex;
    StartCoroutine(RollSequence());
}

// The vector runs from racer to doll, so the cone opens behind "forward". With the doll at the
// origin facing (0, 0, 1), a racer at (0, 0, -5) is at 0 degrees and caught, one at (0, 0, 5) is
// at 180 and missed, and one at (3, 0, -4) is at about 36.9 and just outside. kConeDegrees is
// measured from the axis to the edge.
bool Doll::InCone(pw::Vec3 doll, pw::Vec3 forward, pw::Vec3 racer) {
    pw::Vec3 v = doll - racer;
    float d = v.Magnitude();
    if (d > kReach + 1e-4f) return false;
    float f = forward.Magnitude();
    if (d < 1e-5f || f < 1e-5f) return true;  // standing at the doll's feet
    // Rounding can push the quotient slightly past 1, where acos gives NaN and a racer exactly on
    // the axis would be missed.
    float c = std::clamp(pw::Vec3::Dot(v, forward) / (d * f), -1.0f, 1.0f);
    float degrees = std::acos(c) * 180 / std::numbers::pi_v<float>;
    return degrees <= kConeDegrees + 1e-3f;
}

// Tests racers by bridge state and position, not by island. Without a match or a head it catches
// nobody.
int Doll::CheckCatch() {
    if (!MatchState::instance || !transHead) return 0;
    int caught = 0;
    const pw::Vec3 at = transform()->position(), gaze = transHead->forward();
    for (const auto& ref : MatchState::instance->listAllPlayer) {
        CharacterBase* r = ref.Get();
        if (!r || r->isInBridge || !InCone(at, gaze, r->transform()->position())) continue;
        r->GetHit(transform(), true);
        ++caught;
    }
    return caught;
}

// The caller must make sure that transHead is set. The turn exceeds a full circle, hence the
// FastBeyond360 mode; its sign is drawn separately.
void Doll::Spin(float duration) {
    float a = std::fmod(transHead->eulerAngles().z + 360.0f, 360.0f);
    float turn = a + float(pw::Random::Int(500, 999));
    if (pw::Random::Int(0, 99) >= 50) turn = -turn;
    pw::Tweens::Rotate(transHead.Get(), {0, turn, 0}, duration, pw::RotateMode::FastBeyond360);
}

pw::Sequence Doll::RollSequence() {
    co_await pw::WaitUntil([this] { return DollStage::PlayerOn(ownIslandIndex); });
    co_await pw::WaitForSeconds{pw::Random::Float(1, 3)};
    SoundController* sc = SoundController::instance.Get();
    while (true) {
        const float open = Length(sc ? &sc->openScan : nullptr), doll = Length(sc ? &sc->squidDoll : nullptr);
        if (objLaser) pw::Tweens::ScaleX(objLaser.Get(), kBeamOpen, open);
        Play(sc ? &sc->openScan : nullptr);
        co_await pw::WaitForSeconds{open};
        if (isSound) Play(sc ? &sc->squidDoll : nullptr);
        if (transHead) Spin(doll);
        co_await pw::WaitForSeconds{doll};
        CheckCatch();
        co_await pw::WaitForSeconds{kCheckPause};
        if (objLaser) pw::Tweens::ScaleX(objLaser.Get(), 0, open);
        Play(sc ? &sc->openScan : nullptr);
        co_await pw::WaitForSeconds{pw::Random::Float(1, 3)};
        // Tested once per round, so a round already begun still makes its catch and closes the
        // beam after the player has left.
        if (DollStage::PlayerPast(ownIslandIndex)) {
            pw::Object::Destroy(gameObject());
            co_return;
        }
        sc = SoundController::instance.Get();
    }
}
