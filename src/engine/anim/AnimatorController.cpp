/*
 * Builds and searches a controller's lists. Names are not checked for duplicates when added; the
 * searches run from the front, so the first of two equal names is found, and -1 means there is
 * none.
 */
#include "engine/anim/AnimatorController.h"

namespace pw {

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
    Parameter p;
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController::Transition& AnimatorController::AddTransition(std::string from, std::string to) {
    Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    // The reference points into the vector, so fill in the transition before adding another, which
    // may move it.
    return transitions.back();
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

}  // namespace pw
