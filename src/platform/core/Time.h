#pragma once
// The clocks of the current runtime: game time follows the time scale, real time does not.
#include "platform/core/Runtime.h"

namespace pw {

struct Time {
    static float deltaTime() { return Runtime::Current()->deltaTime(); }
    static float unscaledDeltaTime() { return Runtime::Current()->unscaledDeltaTime(); }
    static float fixedDeltaTime() { return Runtime::kFixedStep; }
    static double time() { return Runtime::Current()->time(); }
    static double realtimeSinceStartup() { return Runtime::Current()->realtimeSinceStartup(); }
    static float timeScale() { return Runtime::Current()->timeScale(); }
    static void SetTimeScale(float scale) { Runtime::Current()->SetTimeScale(scale); }
    static uint64_t frameCount() { return Runtime::Current()->frameCount(); }
};

}  // namespace pw
