#pragma once
// A clip: a length, a loop flag, a procedural pose of named bones over time, and events at
// fixed times that call named methods on the model.
#include <functional>
#include <string>
#include <vector>

namespace pw {

class PoseTarget;

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

class AnimationClip {
public:
    using Pose = std::function<void(float time, PoseTarget& target)>;

    std::string name;
    float length = 1;
    bool loop = true;
    Pose pose;  // may be empty: a clip that only times events
    std::vector<AnimationEvent> events;

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping, Pose clipPose = {})
        : name(std::move(clipName)), length(clipLength), loop(looping), pose(std::move(clipPose)) {}

    AnimationClip& AddEvent(float time, std::string functionName);
    AnimationClip& AddEvent(AnimationEvent event);
};

}  // namespace pw
