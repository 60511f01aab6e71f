/*
 * A coroutine polls the ball and spawns pooled puffs in bursts, while Update hands back those
 * whose time is up. Both share puffs_: the first live_ entries are the puffs still out, in no
 * fixed order, and the rest are empty. OnDisable empties the list through the same ReturnPuff, so
 * the count and the pool stay in step.
 */
#include "racers/SnowHitManager.h"

#include "core/ObjectPool.h"
#include "core/Yielders.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "match/state/MatchState.h"
#include "racers/CharacterBase.h"

namespace {

// Draws points in a cube and keeps those inside the unit ball; normalising the corner points too
// would crowd directions towards the corners. Points almost at the centre are redrawn because
// their length is too small to divide by.
pw::Vec3 OnUnitSphere() {
    while (true) {
        pw::Vec3 p{pw::Random::Float(-1, 1), pw::Random::Float(-1, 1), pw::Random::Float(-1, 1)};
        const float m = p.SqrMagnitude();
        if (m > 1e-6f && m <= 1) return p.Normalized();
    }
}

}  // namespace

// With c.y = 3, r = 2 and u.y = -0.5 the height is 2, below the centre, and is mirrored to 4.
pw::Vec3 SnowHitManager::PuffPosition(const pw::Vec3& c, float r, const pw::Vec3& u) {
    float y = c.y + u.y * r;
    if (y < c.y) y = 2 * c.y - y;
    return {c.x + u.x * r, y, c.z + u.z * r};
}

void SnowHitManager::Start() {
    if (objSnowHit && MatchState::instance) ObjectPool::Prewarm(*objSnowHit, kPrewarmPuffs);
}

void SnowHitManager::OnEnable() { StartCoroutine(SnowHitSequence()); }

// Puffs still out when the racer goes away go back with it.
void SnowHitManager::OnDisable() {
    while (live_ > 0) ReturnPuff(live_ - 1);
}

void SnowHitManager::Update() {
    const double now = pw::Time::time();
    // Runs backwards because ReturnPuff moves the last entry into the freed slot; that entry has
    // already been checked.
    for (int i = live_ - 1; i >= 0; --i)
        if (puffs_[size_t(i)].returnAt <= now) ReturnPuff(i);
}

bool SnowHitManager::BallThrowsSnow() const {
    const CharacterBase* c = character.Get();
    return c && transParent && transParent->localScale().x > kMinBall && c->isBounce;
}

pw::Sequence SnowHitManager::SnowHitSequence() {
    while (true) {
        if (BallThrowsSnow()) {
            // The bound is drawn again before every puff, so short bursts are the likelier.
            for (int i = 0; i < pw::Random::Int(kMinBurst, kMaxBurst); ++i) {
                SpawnPuff();
                co_await Yielders::Get(kPuffGap);
            }
        }
        co_await Yielders::Get(kGateWait);
    }
}

void SnowHitManager::SpawnPuff() {
    // At kMaxLive the puff is skipped, which keeps the write to puffs_ below inside the array.
    if (!objSnowHit || !transRoot || !transNeo || live_ == kMaxLive) return;
    const pw::Vec3 c = transRoot->position();
    const float r = (transNeo->position() - c).Magnitude();
    pw::GameObject* puff = ObjectPool::Spawn(*objSnowHit, PuffPosition(c, r, OnUnitSphere()), pw::Quat());
    if (!puff) return;
    const float s = pw::Random::Float(kMinPuffScale, kMaxPuffScale);
    puff->transform()->SetLocalScale({s, s, s});
    // Particles do not follow the transform's scale: the effect takes the puff's size here.
    if (auto* fx = puff->GetComponent<pw::ParticleEffect>()) {
        fx->scale = s * puffEffectScale;
        fx->Play();
    }
    puffs_[size_t(live_++)] = {puff, pw::Time::time() + kPuffLife};
}

void SnowHitManager::ReturnPuff(int index) {
    pw::GameObject* puff = puffs_[size_t(index)].object.Get();
    // The object was read out first, since this overwrites its slot. When index is already the
    // last entry, it is copied onto itself and then cleared.
    puffs_[size_t(index)] = puffs_[size_t(--live_)];
    puffs_[size_t(live_)] = {};
    if (puff) ObjectPool::Return(puff);
}
