#pragma once
// The giant doll of a doll stage: once the player is on its island it opens its scan beam, spins
// its head to a random direction and knocks down every racer within 10.5 units of a 30° cone
// along the head's backward axis, then closes the beam and starts again, until the player moves on.
#include "course/IslandManager.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class Doll : public pw::Component {
public:
    static constexpr float kBeamOpen = 0.65f;
    static constexpr float kReach = 10.5f;
    static constexpr float kConeDegrees = 30;
    static constexpr float kCheckPause = 0.2f;

    pw::Ref<pw::Transform> objLaser;
    pw::Ref<pw::Transform> transHead;
    pw::Ref<IslandManager> mainIsland;
    bool isSound = false;
    int ownIslandIndex = 0;

    void Start() override { StartRoll(); }
    void StartRoll();
    // True when a racer at `racer` is inside the cone of a doll at `doll` whose head faces `forward`.
    static bool InCone(pw::Vec3 doll, pw::Vec3 forward, pw::Vec3 racer);
    // Knocks down every racer inside the cone; returns how many.
    int CheckCatch();

private:
    pw::Sequence RollSequence();
    void Spin(float duration);
};
