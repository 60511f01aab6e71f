/*
 * Runs an effect's particles from birth to death in a fixed array whose first count_ slots are
 * live. Play resets the clocks and, for the one-shot kinds, emits the whole burst at once;
 * Simulate then ages and moves the particles, and lets smoke and fireworks emit more while their
 * time lasts. While the world is not drawn, Play only sets its state and Update does not advance
 * it, so the effect goes on counting as playing until stopped.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

namespace pw {
namespace {

constexpr float kGravity = -9.8f;

// Each channel is the same trapezoid wave shifted by a third of a turn. For h = 0 the x values are
// 0, 4 and 2, which clamp to 1, 0 and 0: pure red.
Color Hue(float h) {
    auto channel = [h](float offset) {
        float x = std::fmod(h + offset, 1.0f) * 6.0f;
        return std::clamp(std::abs(x - 3.0f) - 1.0f, 0.0f, 1.0f);
    };
    return {channel(0.0f), channel(2.0f / 3.0f), channel(1.0f / 3.0f), 1};
}

}  // namespace

// Effects draw from their own generator so they never disturb the game's seeded draws.
float ParticleEffect::Rand(float lo, float hi) {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, and dividing by their largest value lets both `lo` and
    // `hi` come up.
    return lo + (hi - lo) * float(rng_ & 0xffffff) / float(0xffffff);
}

void ParticleEffect::OnEnable() {
    // Seeded from the instance id so effects differ from one another, and before Play, whose burst
    // already draws numbers.
    rng_ = 0x9e3779b9u ^ uint32_t(InstanceId() * 2654435761u);
    RenderWorld::Current().particles.Add(this);
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    RenderWorld::Current().particles.Remove(this);
    Stop(true);
}

void ParticleEffect::Play() {
    playing_ = true;
    elapsed_ = 0;
    emitClock_ = 0;
    if (!RenderWorld::Current().drawn) return;
    const Vec3 at = transform()->position();
    switch (kind) {
    case ParticleKind::SnowPuff: EmitBurst(28, 1.0f, 2.6f, 0.8f, color, 0.9f, 0.35f, at); break;
    case ParticleKind::Burst: EmitBurst(48, 3.5f, 7.0f, 0.5f, color, 0.8f, 0.18f, at); break;
    case ParticleKind::Smoke:
    case ParticleKind::Fireworks: break;  // these emit over time
    }
}

void ParticleEffect::Stop(bool clear) {
    // Simulate moves particles whether or not the effect is playing, so those left here still live
    // out their time.
    playing_ = false;
    if (clear) count_ = 0;
}

// Nothing but the picture reads the particles, so with no renderer they are neither made nor moved.
void ParticleEffect::Update() {
    if (RenderWorld::Current().drawn) Simulate(Time::deltaTime());
}

void ParticleEffect::Emit(const Particle& p) {
    // A full buffer drops the new particle and keeps the older ones.
    if (count_ < kCapacity) particles_[size_t(count_++)] = p;
}

void ParticleEffect::EmitBurst(int n, float speedLo, float speedHi, float upBias, Color tint, float life, float size,
                               const Vec3& at) {
    for (int i = 0; i < n; ++i) {
        // The bias lifts the whole range: with 0.8, y runs from 0.6 to 1.8 before normalizing, so
        // a snow puff never starts downward.
        Vec3 dir = Vec3{Rand(-1, 1), Rand(-0.2f, 1) + upBias, Rand(-1, 1)}.Normalized();
        Particle p;
        p.position = at;
        p.velocity = dir * (Rand(speedLo, speedHi) * scale);
        p.lifetime = life * Rand(0.7f, 1.2f);
        p.startSize = size * scale * Rand(0.7f, 1.3f);
        p.endSize = kind == ParticleKind::SnowPuff ? p.startSize * 1.8f : 0.0f;
        p.color = tint;
        Emit(p);
    }
}

void ParticleEffect::EmitContinuous(float dt) {
    emitClock_ += dt;
    const Vec3 at = transform()->position();
    if (kind == ParticleKind::Smoke) {
        constexpr float kInterval = 0.05f;
        // Keeps the remainder so the rate does not depend on frame length: a clock of 0.12 emits
        // two puffs and carries 0.02 over.
        while (emitClock_ >= kInterval) {
            emitClock_ -= kInterval;
            Particle p;
            p.position = at + Vec3{Rand(-0.2f, 0.2f), 0, Rand(-0.2f, 0.2f)} * scale;
            p.velocity = Vec3{Rand(-0.3f, 0.3f), Rand(0.9f, 1.6f), Rand(-0.3f, 0.3f)} * scale;
            p.lifetime = Rand(1.2f, 1.8f);
            p.startSize = 0.35f * scale;
            p.endSize = 1.2f * scale;
            p.color = color;
            p.fadeFrom = 0.7f;
            Emit(p);
        }
    } else if (kind == ParticleKind::Fireworks) {
        constexpr float kInterval = 0.45f;
        while (emitClock_ >= kInterval) {
            emitClock_ -= kInterval;
            Particle p;
            p.position = at + Vec3{Rand(-1.5f, 1.5f), 0, Rand(-1.5f, 1.5f)} * scale;
            p.velocity = Vec3{Rand(-0.6f, 0.6f), Rand(9, 12), Rand(-0.6f, 0.6f)} * scale;
            p.lifetime = Rand(0.7f, 0.9f);
            p.startSize = p.endSize = 0.2f * scale;
            p.color = Color::FromBytes(255, 240, 200);
            p.rocket = true;
            Emit(p);
        }
    }
}

void ParticleEffect::Explode(const Vec3& at) {
    // Drawn once per explosion, so all its sparks share a hue.
    Color tint = Hue(Rand(0, 1));
    for (int i = 0; i < 40; ++i) {
        Vec3 dir = Vec3{Rand(-1, 1), Rand(-1, 1), Rand(-1, 1)}.Normalized();
        Particle p;
        p.position = at;
        p.velocity = dir * (Rand(3.5f, 5.0f) * scale);
        p.lifetime = Rand(0.9f, 1.3f);
        p.startSize = 0.22f * scale;
        p.endSize = 0.05f * scale;
        p.color = tint;
        Emit(p);
    }
}

void ParticleEffect::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        elapsed_ += dt;
        // The time is added first, so the step that reaches `duration` emits nothing.
        if (isEmitting()) EmitContinuous(dt);
    }
    // Live particles stay packed at the front; a dying rocket's sparks join the end.
    int i = 0;
    while (i < count_) {
        Particle& p = particles_[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Copied because the next line overwrites the slot with the last live particle. That
            // one has not been stepped yet, so `i` stays put to handle it now. Freeing the slot
            // before Explode also leaves room for one more spark.
            Particle dead = p;
            particles_[size_t(i)] = particles_[size_t(--count_)];
            if (dead.rocket) Explode(dead.position);
            continue;
        }
        float drag = kind == ParticleKind::Burst ? 0.98f : 0.94f;
        float gravity = kind == ParticleKind::Smoke ? 0.0f : kind == ParticleKind::SnowPuff ? kGravity * 0.25f : kGravity * 0.5f;
        if (p.rocket) gravity = kGravity * 0.3f;
        p.velocity.y += gravity * dt;
        // Drag is the factor per 1/60 s, raised to the step's length: at dt = 1/30, 0.94 becomes
        // about 0.88.
        p.velocity *= std::pow(drag, dt * 60.0f);
        p.position += p.velocity * dt;
        ++i;
    }
    const bool oneShot = kind == ParticleKind::SnowPuff || kind == ParticleKind::Burst;
    // One-shot kinds end or restart once their last particle dies; the others may be empty between
    // emissions, so they end only when emission is over too.
    if (playing_ && count_ == 0 && oneShot && loop) Play();
    else if (playing_ && count_ == 0 && (oneShot || !isEmitting())) playing_ = false;
}

}  // namespace pw
