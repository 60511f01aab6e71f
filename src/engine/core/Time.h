#pragma once
// The clocks of the current runtime: game time follows the time scale, real time does not.
// Reading them with no runtime is a mistake (see Misuse.h); a release build then reads zero.
#include <cstdint>

#include "engine/core/Runtime.h"

namespace pw {

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return Runtime::kFixedStep; }
    static double time();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace pw
