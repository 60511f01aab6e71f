#pragma once
// Easing curves as pure functions of normalised time: every one maps 0 to 0 and 1 to 1
// exactly; back and elastic overshoot in between.
#include <cstdint>
#include <span>

namespace pw {

enum class EaseType : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Ease {
public:
    // The ease of a tween that sets none.
    static constexpr EaseType kDefault = EaseType::OutQuad;

    static float Evaluate(EaseType type, float t);
    static std::span<const EaseType> All();
    static const char* Name(EaseType type);
};

}  // namespace pw
