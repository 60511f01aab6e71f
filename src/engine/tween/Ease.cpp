/*
 * Turns an ease type and a normalised time into an eased progress value, with no state kept
 * between calls. Evaluate settles the two ends itself and sends times in between to Curve, which
 * picks one formula by type. The power and bounce families are built from shared helpers, their in
 * and in-out forms being mirrored or half-size copies. All and Name read two tables that run in
 * step with the enum.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace pw {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
// Two half-size curves joined at the middle. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125, and t
// = 0.75 gives 1 - 0.25 / 2 = 0.875, its mirror image.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

// Four parabolas of equal steepness that meet at height 1, each later one narrower and shallower.
// The first ends at t = 1 / 2.75, where 7.5625 * t * t is 1; the next is centred on 1.5 / 2.75,
// dips to 0.75 and is back at 1 by 2 / 2.75. The added constants are the low points, so they must
// change together with the centres and the limits.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float Curve(EaseType type, float t) {
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::InSine: return 1 - std::cos(t * kPi / 2);
        case EaseType::OutSine: return std::sin(t * kPi / 2);
        case EaseType::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case EaseType::InQuad: return InPow(t, 2);
        case EaseType::OutQuad: return OutPow(t, 2);
        case EaseType::InOutQuad: return InOutPow(t, 2);
        case EaseType::InCubic: return InPow(t, 3);
        case EaseType::OutCubic: return OutPow(t, 3);
        case EaseType::InOutCubic: return InOutPow(t, 3);
        case EaseType::InQuart: return InPow(t, 4);
        case EaseType::OutQuart: return OutPow(t, 4);
        case EaseType::InOutQuart: return InOutPow(t, 4);
        case EaseType::InQuint: return InPow(t, 5);
        case EaseType::OutQuint: return OutPow(t, 5);
        case EaseType::InOutQuint: return InOutPow(t, 5);
        // At t = 0 this formula gives 2^-10, about 0.001, and not 0; the exact zero comes from
        // Evaluate.
        case EaseType::InExpo: return std::exp2(10 * t - 10);
        case EaseType::OutExpo: return 1 - std::exp2(-10 * t);
        case EaseType::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case EaseType::InCirc: return 1 - std::sqrt(1 - t * t);
        case EaseType::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        // Dips below zero before it rises: at t = 0.5 it is about 0.338 - 0.425 = -0.088. Setters
        // driven by a back ease must accept values outside the start and end.
        case EaseType::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case EaseType::OutBack: return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
        case EaseType::InOutBack:
            return t < 0.5f ? (Pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (Pow(2 * t - 2, 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
        case EaseType::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
        case EaseType::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
        case EaseType::InOutElastic:
            return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                            : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
        case EaseType::InBounce: return 1 - OutBounce(1 - t);
        case EaseType::OutBounce: return OutBounce(t);
        case EaseType::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then plays as linear.
    return t;
}

// Keep this in the enum's order: Name uses the enum value as an index into kNames, which follows
// the same order and takes its length from here. A name left out at the end would leave a null
// pointer there, while one too many does not compile.
constexpr std::array kAll{
    EaseType::Linear,
    EaseType::InSine,    EaseType::OutSine,    EaseType::InOutSine,
    EaseType::InQuad,    EaseType::OutQuad,    EaseType::InOutQuad,
    EaseType::InCubic,   EaseType::OutCubic,   EaseType::InOutCubic,
    EaseType::InQuart,   EaseType::OutQuart,   EaseType::InOutQuart,
    EaseType::InQuint,   EaseType::OutQuint,   EaseType::InOutQuint,
    EaseType::InExpo,    EaseType::OutExpo,    EaseType::InOutExpo,
    EaseType::InCirc,    EaseType::OutCirc,    EaseType::InOutCirc,
    EaseType::InBack,    EaseType::OutBack,    EaseType::InOutBack,
    EaseType::InElastic, EaseType::OutElastic, EaseType::InOutElastic,
    EaseType::InBounce,  EaseType::OutBounce,  EaseType::InOutBounce,
};

constexpr std::array<const char*, kAll.size()> kNames{
    "Linear",
    "InSine",    "OutSine",    "InOutSine",
    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",   "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",
    "InCirc",    "OutCirc",    "InOutCirc",
    "InBack",    "OutBack",    "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

float Ease::Evaluate(EaseType type, float t) {
    // The formulas drift by a few ulps at the ends (expo, elastic); tweens must land exactly.
    if (t <= 0) return 0;
    // Holding t within 0 to 1 also keeps the square roots of the circ curves away from negative
    // arguments.
    if (t >= 1) return 1;
    return Curve(type, t);
}

std::span<const EaseType> Ease::All() { return kAll; }

const char* Ease::Name(EaseType type) {
    auto i = size_t(type);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

}  // namespace pw
