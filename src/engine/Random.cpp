#include "engine/Random.h"

namespace pw {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{0x5eed5eedULL};
    return engine;
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Int(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(Engine());
}

float Random::Float(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    // Draw on a fine integer grid so both bounds can come out exactly.
    constexpr uint32_t steps = 1u << 24;
    uint32_t k = std::uniform_int_distribution<uint32_t>(0, steps)(Engine());
    return lo + (hi - lo) * (float(k) / float(steps));
}

}  // namespace pw
