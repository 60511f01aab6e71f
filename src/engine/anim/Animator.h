#pragma once
// Runs an animator controller on a model: parameters, the current state and cross-fades,
// procedural poses of the model's named bones, and clip events delivered to named methods.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pw {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0;  // whole part: completed loops
    float length = 0;          // seconds of one pass at the state's speed
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
public:
    using EventMethod = std::function<void(const AnimationEvent&)>;

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;
    // Set by the model's builder when nothing but drawing reads the bones this animator poses
    // (no spawn point, collider or aim hangs from them): with no renderer the pose is then
    // skipped, while states, timing and events run as always.
    bool poseOnlyDrawn = false;

    void Awake() override;
    void OnDestroy() override;

    // Resets the parameters to their defaults and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Jumps to the state (no cross-fade). An unknown name logs an error and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return next_.state >= 0; }

    // Clip events named `functionName` call `method` while `owner` lives.
    void RegisterEvent(std::string functionName, Component* owner, EventMethod method);
    void RegisterEvent(std::string functionName, Component* owner, std::function<void()> method);

    // Called by the animation system once a frame with the frame's (scaled or real) delta.
    void Advance(float dt);
    // Finds the bones again after the model's hierarchy changed.
    void Rebind();

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playhead {
        int state = -1;
        double time = 0;    // seconds into the state, growing across loops
        bool fresh = true;  // events at the starting time still due
    };
    struct Receiver {
        std::string functionName;
        Ref<Component> owner;
        // Shared, so a dispatch keeps the method alive while it runs without copying it.
        std::shared_ptr<const EventMethod> method;
    };

    Value* FindValue(std::string_view name, AnimatorParameterType type);
    const Value* FindValue(std::string_view name, AnimatorParameterType type) const;
    void WarnOnce(std::string_view what, std::string_view name) const;
    void EvaluateTransitions();
    bool ConditionsHold(const AnimatorController::Transition& t, const Playhead& from) const;
    void ConsumeTriggers(const AnimatorController::Transition& t);
    void Enter(int state, float normalizedTime);
    void StartTransition(const AnimatorController::Transition& t, int target);
    bool AdvancePlayhead(Playhead& p, float dt);
    bool Dispatch(const AnimationEvent& e);
    void PoseModel();
    void PrepareBones();
    float NormalizedTime(const Playhead& p) const;
    AnimatorStateInfo Info(const Playhead& p) const;
    bool Dying() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    Playhead current_, next_;
    float blendElapsed_ = 0, blendDuration_ = 0;
    uint32_t stateSerial_ = 0;  // bumped on every state change, so events stop after a jump
    std::vector<Receiver> receivers_;
    mutable std::vector<std::string> warned_;  // each missing name is reported once
    PoseTarget pose_;
};

}  // namespace pw
