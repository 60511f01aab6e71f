#pragma once
// The render showcase: one scene with every primitive, the material kinds, the sun and its
// shadows on a snowfield, a moving ball with a trail, each particle effect, a 3D label, water,
// the sky gradient, a second (orthographic) camera in a corner and a UI panel with buttons, a
// text field and a line of text in each shipped language. Used by --showcase and render tests.
#include "engine/Math.h"

namespace pw {

class Runtime;

class ShowcaseScene {
public:
    static constexpr const char* kName = "Showcase";
    // A tall box whose shadow falls on the open snowfield (tests read both sides of it).
    static constexpr Vec3 kTowerPosition{3.2f, 1.5f, 3.0f};
    static constexpr Vec3 kTowerSize{1.0f, 3.0f, 1.0f};
    // A red box whose top face faces the sun.
    static constexpr Vec3 kRedBoxPosition{-2.6f, 0.5f, -1.0f};
    // Euler angles of the sun (pitch down, then yaw).
    static constexpr Vec3 kSunEuler{50.0f, -35.0f, 0.0f};
    static constexpr float kGroundHalfWidth = 7.0f, kGroundHalfDepth = 12.0f;

    // Adds the scene to the runtime's scene list (once).
    static void Register(Runtime& rt);
    static void Build(Runtime& rt);
};

}  // namespace pw
