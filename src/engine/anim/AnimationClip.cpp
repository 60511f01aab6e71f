#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace pw {

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    // Kept in time order so a pass fires them in order.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
    return *this;
}

}  // namespace pw
