#pragma once
// Keeps a UI element over a point of the 3D world: every frame its bottom centre moves to
// where the main camera sees the point on the screen, plus an offset in canvas units. It
// shrinks to nothing while the point is behind the camera.
#include "engine/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pw {
class Transform;
}

namespace content {

class WorldUiAnchor : public pw::Component {
public:
    pw::Ref<pw::Transform> target;
    pw::Vec2 offset{0, 0};  // canvas units added on screen (up is +y)

    void LateUpdate() override;

private:
    void ShowChildren(bool on);
    bool shown_ = true;
};

}  // namespace content
