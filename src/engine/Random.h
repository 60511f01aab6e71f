#pragma once
// The one random generator of the game. Whole-number draws include both ends; real draws
// include both bounds. Seeded once, a run is repeatable.
#include <cstdint>
#include <random>

namespace pw {

class Random {
public:
    static void Seed(uint64_t seed);
    // A whole number in [lo, hi], both ends included.
    static int Int(int lo, int hi);
    // A real number in [lo, hi], both bounds included.
    static float Float(float lo, float hi);
    // A real number in [0, 1].
    static float Value() { return Float(0.0f, 1.0f); }
    static std::mt19937_64& Engine();
};

}  // namespace pw
