#pragma once
// The ray: a car on a rail that carries its racer across. The racer hops into the seat, the car
// speeds up along the first leg and races down the second; 2.25 s into it the car falls away
// and the racer flies on to the end of the rail, where it drops and takes control at once.
#include <vector>

#include "bridges/TransportBridge.h"
#include "engine/Math.h"

namespace pw {
struct Template;
}

class RayBridge : public TransportBridge {
public:
    static constexpr float kBoardTime = 1.0f, kBoardLift = 2.0f;
    static constexpr float kFirstLegSpeed = 10.0f, kSecondLegSpeed = 20.0f;
    static constexpr float kDropCarDelay = 2.25f, kDroppedCarLife = 3.0f;
    static constexpr float kHitAgainDelay = 1.25f;
    static constexpr float kBigBall = 4.0f;  // a ball above this sits raised in the car
    static constexpr int kStageRide = 9, kStageJump = 8;
    static constexpr size_t kMinPoints = 5;  // the first leg reads up to entry 3, the second needs one more
    inline static const pw::Vec3 kBigBallShift{0, 0.25f, 0.25f};
    inline static const pw::Vec3 kDropVelocity{0, -20, 12};

    RayBridge() { type = BridgeType::Ray; }

    // Entries 1 to 3 the first leg, 4 to the last the second leg.
    std::vector<pw::Ref<pw::Transform>> listPosRay;
    pw::Ref<pw::Transform> transCar;
    pw::Ref<pw::Transform> transPlayer;    // the seat
    pw::Ref<pw::MeshRenderer> mesh;        // the car's visible body
    const pw::Template* objCar = nullptr;  // the falling car

    // Starts the ride of the racer that ran into the trigger. Each copy serves one ride: a racer
    // another ride carries, a copy already used or one without its car and rail is left alone.
    void OnTriggerCharacter(BridgeRider& character);
    bool isUsed() const { return isUsed_; }

    // Makes the falling copy of the car ahead of the ride, switched off.
    void Start() override;
    // The paths are written into `path`, its storage reused.
    // The hop into the seat: from the racer, over the midpoint 2 units up, to the seat.
    void GetPathPlayer(const BridgeRider& character, std::vector<pw::Vec3>& path) const;
    void GetFirstPath(std::vector<pw::Vec3>& path) const;
    void GetSecondPath(std::vector<pw::Vec3>& path) const;
    // Hides the car's body and lane colour and lets the copy of the car fall away.
    void CloneDropCar();
    // A normal arrival: the racer drops off the rail and can be hit again 1.25 s later.
    void EndMove(pw::Transform* parent, BridgeRider& character);
    // Whenever the second leg ends, arrival or not: the racer is set free with no velocity.
    void EndMove_Kill(pw::Transform* parent, BridgeRider& character);

private:
    bool isUsed_ = false;
    std::vector<pw::Vec3> path_;       // the path being handed to a tween
    pw::Ref<pw::GameObject> dropCar_;  // the copy that falls away
    bool HasRail() const;
    void Seat(BridgeRider& character, pw::Transform* parent);
    void SecondLeg(BridgeRider& character, pw::Transform* parent);
    void DestroyCar();
};
