#pragma once
// The one haptic pulse the game uses: a light impact that runs the device's default vibration
// while the vibration switch is on.
class Haptics {
public:
    static void LightImpact();
};
