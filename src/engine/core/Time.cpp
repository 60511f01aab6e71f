/*
 * Forwards each clock call to the current runtime, looked up anew every time. When there is none,
 * the shared helper reports the misuse and the call falls back to a neutral value.
 */
#include "engine/core/Time.h"

#include "engine/Misuse.h"

namespace pw {

namespace {
// May return null after reporting, so callers must check the result.
Runtime* Running() {
    Runtime* rt = Runtime::Current();
    if (!rt)
        PW_MISUSE("[time] the clocks were read with no runtime running; create the frame loop first "
                  "(the app does; in tests, a pwtest::TestWorld)");
    return rt;
}
}  // namespace

float Time::deltaTime() {
    Runtime* rt = Running();
    return rt ? rt->deltaTime() : 0.0f;
}

float Time::unscaledDeltaTime() {
    Runtime* rt = Running();
    return rt ? rt->unscaledDeltaTime() : 0.0f;
}

double Time::time() {
    Runtime* rt = Running();
    return rt ? rt->time() : 0.0;
}

double Time::realtimeSinceStartup() {
    Runtime* rt = Running();
    return rt ? rt->realtimeSinceStartup() : 0.0;
}

float Time::timeScale() {
    Runtime* rt = Running();
    // The fallback is 1, the scale of unaltered time, rather than 0, which would mean paused.
    return rt ? rt->timeScale() : 1.0f;
}

void Time::SetTimeScale(float scale) {
    if (Runtime* rt = Running()) rt->SetTimeScale(scale);
}

uint64_t Time::frameCount() {
    Runtime* rt = Running();
    return rt ? rt->frameCount() : 0;
}

}  // namespace pw
