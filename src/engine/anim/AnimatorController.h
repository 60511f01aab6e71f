#pragma once
// The description an animator runs: parameters, states (a clip and a speed each) and
// transitions between them, from one state or from any state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace pw {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

class AnimatorController {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
    };
    struct Condition {
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        std::string parameter;
        float threshold = 0;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalized time of the source state
        float duration = 0;  // cross-fade seconds
        bool canTransitionToSelf = false;  // any-state transitions only
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;  // empty: the first state

    AnimatorController& AddParameter(std::string name, AnimatorParameterType type);
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    Transition& AddTransition(std::string from, std::string to);
    Transition& AddAnyStateTransition(std::string to) { return AddTransition("", std::move(to)); }

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
};

}  // namespace pw
