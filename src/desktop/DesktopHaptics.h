#pragma once
// The light haptic pulse on the desktop: a short rumble on any connected gamepad (nothing
// happens without one).
namespace pw {

class DesktopHaptics {
public:
    static void Pulse();
};

}  // namespace pw
