#pragma once
// Keeps its object on another object's world position, when one is set.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pw {
class Transform;
}

class ObjectFollower : public pw::Component {
public:
    pw::Ref<pw::Transform> transFollower;  // may be empty: then nothing moves

    void LateUpdate() override;
};
