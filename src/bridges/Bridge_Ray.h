#pragma once
// The ray: a car on a rail that carries its racer across.
#include <vector>

#include "bridges/TransportBridge.h"

namespace pw {
struct Template;
}
class CharacterBase;

class Bridge_Ray : public TransportBridge {
public:
    Bridge_Ray() { type = BridgeType::Ray; }

    // Entries 1 to 3 the first leg, 4 to the last the second leg.
    std::vector<pw::Ref<pw::Transform>> listPosRay;
    pw::Ref<pw::Transform> transCar;
    pw::Ref<pw::Transform> transPlayer;    // the seat
    pw::Ref<pw::MeshRenderer> mesh;        // the car's visible body
    const pw::Template* objCar = nullptr;  // the falling car

    // A racer's body entered the car's trigger.
    void OnTriggerCharacter(CharacterBase*) {}
};
