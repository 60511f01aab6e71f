#pragma once
// What the transport kinds share: no layer switch at enable, each copy shows the colour variant
// of its lane's racer instead of recolouring its parts, and the steps every ride takes on the
// racer it carries (take it out of control, hand it back).
#include "course/Bridge.h"

class BridgeRider;
namespace pw {
class Rigidbody;
}

class TransportBridge : public Bridge {
public:
    void OnEnable() override {}
    // Hides every coloured variant, then shows variant `id`; `mat` is not used.
    void SetupColor(const pw::Material& mat, int id) override;

protected:
    // A racer that a ride already carries ignores further boarding triggers: it passes through
    // them while a ride moves it.
    static bool IsRiding(const BridgeRider& character);
    // Stops the racer's own timed steps (and delayed calls) and every tween on its transform.
    static void StopRacer(BridgeRider& character);
    static pw::Rigidbody* Body(const BridgeRider& character);
    static void SetKinematic(const BridgeRider& character, bool kinematic);
    // Writes the animator's "stage" value directly.
    static void SetAnimStage(const BridgeRider& character, int value);
};
