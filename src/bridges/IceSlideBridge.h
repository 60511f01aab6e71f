#pragma once
// The ice slide: the racer climbs a ramp at 10 units a second, then slides down to the next
// island at 20 units a second, pushing on the ice and jumping off the lip 0.97 s into the slide.
#include <vector>

#include "bridges/TransportBridge.h"
#include "engine/Math.h"

class IceSlideBridge : public TransportBridge {
public:
    static constexpr float kClimbSpeed = 10.0f, kSlideSpeed = 20.0f;
    static constexpr float kJumpDelay = 0.97f;
    static constexpr int kStageIce = 7, kStageJump = 8, kStageIdle = 0;
    // The climb reads entries 0 to 3 and the slide needs one entry after them.
    static constexpr size_t kMinPoints = 5;

    IceSlideBridge() { type = BridgeType::Ice_Bridge; }

    // Entries 0 to 3 the climb, 4 to the last the slide.
    std::vector<pw::Ref<pw::Transform>> listPosRay;

    // Starts the ride of the racer that ran into the trigger; a racer another ride carries, or
    // a slide without enough way points, is left alone.
    void OnTriggerCharacter(BridgeRider& character);
    // Hands the racer back at the foot of the slide.
    void EndMove(BridgeRider& character);
    // The paths are written into `path`, its storage reused.
    // The climb: below the first way point at the racer's own x and z, then entries 0 to 3.
    void GetFirstPath(const BridgeRider& character, std::vector<pw::Vec3>& path) const;
    // The slide: from where the racer is, then entries 4 to the last.
    void GetSecondPath(const BridgeRider& character, std::vector<pw::Vec3>& path) const;
    void Start() override { path_.reserve(listPosRay.size() + 1); }  // room for the longer path

private:
    std::vector<pw::Vec3> path_;  // the path being handed to a tween

    bool HasPath() const;
    void Slide(BridgeRider& character);
};
