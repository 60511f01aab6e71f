#pragma once
// What the back key (Escape, the gamepad's B) does while this panel is visible: the topmost
// visible BackAction (highest canvas, then latest in draw order) runs on Cancel.
#include <functional>

#include "engine/core/GameObject.h"

namespace pw {

class BackAction : public Component {
public:
    BackAction() = default;
    explicit BackAction(std::function<void()> fn) : action(std::move(fn)) {}
    std::function<void()> action;
};

}  // namespace pw
