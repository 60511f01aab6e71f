#pragma once
// The elevator: a cabin that carries its racer across the gap between two doors. The racer
// walks in, the entry door shuts, the cabin rides to its end point, the exit door opens and the
// racer walks out onto the far side: 0.5 + 3 + 1 seconds.
#include "bridges/TransportBridge.h"
#include "engine/core/GameObject.h"

class ElevatorBridge : public TransportBridge {
public:
    static constexpr float kWalkInTime = 0.5f, kWalkInDistance = 1.0f;
    static constexpr float kRideTime = 3.0f;
    static constexpr float kWalkOutTime = 1.0f, kWalkOutDistance = 2.5f;
    static constexpr float kDoorTime = 0.3f, kDoorDrop = 2.0f;
    static constexpr float kRideLength = kWalkInTime + kRideTime + kWalkOutTime;

    ElevatorBridge() { type = BridgeType::Elevator; }

    pw::Ref<pw::Transform> transBox;   // the cabin
    pw::Ref<pw::Transform> transEnd;   // where the cabin goes
    pw::Ref<pw::Transform> Door1;      // entry door, hidden until the racer is inside
    pw::Ref<pw::Transform> Door2;      // exit door
    pw::Ref<pw::GameObject> objFloor;  // the approach floor

    void OnEnable() override;
    // Computer racers' approach floors are not the player's ground.
    void Start() override;

    // Starts the ride of the racer that ran into the entry trigger. Each copy serves one ride: a
    // racer another ride carries, a copy already used or one without its cabin is left alone.
    void OnStart(BridgeRider& character);
    // Shows the entry door and slides it shut.
    void CloseDoor_1();
    // Slides the exit door down out of the way.
    void OpenDoor_2();

    bool isUsed() const { return isUsed_; }

private:
    bool isUsed_ = false;
    void RideCabin(BridgeRider& character, pw::Transform* pa);
    void WalkOut(BridgeRider& character, pw::Transform* pa);
    void Arrive(BridgeRider& character);
};
