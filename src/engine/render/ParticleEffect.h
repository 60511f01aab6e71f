#pragma once
// A simple particle effect (snow puff, burst, smoke, fireworks) simulated on the CPU in a
// fixed buffer with the game's frame time; the renderer draws the live particles as billboards.
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"

namespace pw {

enum class ParticleKind { SnowPuff, Burst, Smoke, Fireworks };

struct Particle {
    Vec3 position, velocity;
    float age = 0, lifetime = 1;
    float startSize = 0.3f, endSize = 0.0f;
    Color color = Color::White();
    float fadeFrom = 1;    // alpha at birth, falling to 0 at death
    bool rocket = false;   // fireworks: bursts into sparks when it dies

    float size() const { return startSize + (endSize - startSize) * (age / lifetime); }
    float alpha() const { return fadeFrom * (1 - age / lifetime); }
};

class ParticleEffect : public Component {
public:
    static constexpr int kCapacity = 384;

    explicit ParticleEffect(ParticleKind k = ParticleKind::Burst) : kind(k) {}

    ParticleKind kind;
    Color color = Color::White();  // main tint (fireworks pick their own hues)
    float scale = 1;               // sizes and speeds
    float duration = 1.0f;         // seconds of emission for smoke and fireworks
    bool loop = false;
    bool playOnEnable = true;

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || elapsed_ < duration); }
    int particleCount() const { return count_; }
    const Particle& GetParticle(int i) const { return particles_[size_t(i)]; }
    // Advances by dt seconds (Update calls it with the frame's game time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(const Particle& p);
    void EmitBurst(int n, float speedLo, float speedHi, float upBias, Color tint, float life, float size, const Vec3& at);
    void EmitContinuous(float dt);
    void Explode(const Vec3& at);
    float Rand(float lo, float hi);

    std::array<Particle, kCapacity> particles_{};
    int count_ = 0;
    bool playing_ = false;
    float elapsed_ = 0, emitClock_ = 0;
    uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace pw
