#pragma once
// The giant doll of a doll stage: once the player is on its island it opens its scan beam, spins
// its head to a random direction and knocks down every racer within 10.5 units of a 30° cone
// along the head's backward axis, then closes the beam and starts again, until the player moves on.
#include "course/IsLandManager.h"
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

class SquidDoll : public pw::Component {
public:
    static constexpr float kBeamOpen = 0.65f;
    static constexpr float kReach = 10.5f;
    static constexpr float kConeDegrees = 30;
    static constexpr float kCheckPause = 0.2f;

    pw::Ref<pw::Transform> objlaze;
    pw::Ref<pw::Transform> transHead;
    pw::Ref<IsLandManager> mainIsland;
    bool isSound = false;
    int _islandIndex = 0;

    void Start() override { StartRoll(); }
    void StartRoll();
    // True when a racer at `racer` is inside the cone of a doll at `doll` whose head faces `forward`.
    static bool InCone(pw::Vec3 doll, pw::Vec3 forward, pw::Vec3 racer);
    // Knocks down every racer inside the cone; returns how many.
    int CheckCatch();

private:
    pw::Sequence ie_Roll();
    void Spin(float duration);
};
