#pragma once
// The elevator: a cabin that lifts its racer across the gap between two doors.
#include "bridges/TransportBridge.h"
#include "platform/core/GameObject.h"

class CharacterBase;

class Bridge_Elevator : public TransportBridge {
public:
    Bridge_Elevator() { type = BridgeType::Elevator; }

    pw::Ref<pw::Transform> transBox;   // the cabin
    pw::Ref<pw::Transform> transEnd;   // where the cabin goes
    pw::Ref<pw::Transform> Door1;      // entry door, hidden until the racer is inside
    pw::Ref<pw::Transform> Door2;      // exit door
    pw::Ref<pw::GameObject> objFloor;  // the approach floor

    void OnEnable() override;
    // Computer racers' approach floors are not the player's ground.
    void Start() override;
    // A racer's body entered the cabin's trigger.
    void OnStart(CharacterBase*) {}
};
