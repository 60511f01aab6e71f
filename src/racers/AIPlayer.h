#pragma once
// A computer racer. It moves by tweening along point paths: on each island a short random loop
// through the island's way points to the start of its own bridge (its ball grows on the way),
// then straight across the bridge, filling it. When its ball runs out on the bridge it walks
// back to the bridge start and loops again. Left behind the player it moves four times as fast;
// touching the finish ends the match with its win.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/tween/TweenTypes.h"
#include "racers/CharacterBase.h"

namespace pw {
class Collider;
}
class Bridge;
class MatchState;

// The running speed by 0-based level: `first` on the first level, then
// min((level + 1) * perLevel + base, max).
struct SpeedByLevel {
    float first = 4.0f;
    float base = 4.5f;
    float perLevel = 0.5f;
    float max = 6.0f;

    float At(int level) const;
};

class AIPlayer : public CharacterBase {
public:
    static constexpr float kFirstMoveDelay = 0.75f;  // after the start button
    static constexpr float kRecovery = 2.25f;        // lying down after a knock-down
    static constexpr float kBackInTargets = 6.0f;    // out of the hazards' target list
    static constexpr float kMoveAfterRecovery = 0.35f;
    static constexpr float kCatchUp = 4.0f;       // speed factor behind the player
    static constexpr float kIceFactor = 1.2f;     // ice bridges are crossed faster
    static constexpr float kMediumRun = 4.0f;     // running time of the medium-ball run
    static constexpr float kBeforeBridge = 1.0f;  // loops end this far before the bridge
    static constexpr float kPastBridge = 2.0f;    // crossings end this far past its far end
    static constexpr float kStartEmojiMin = 1.5f, kStartEmojiMax = 3.0f;

    bool isMoveUp = false;
    float buffSpeed_ = 0;
    SpeedByLevel speedByLevel;  // scene data: 4 on the first level, then faster up to 6

    void Start() override;
    void Update() override;
    void OnTriggerEnter(pw::Collider& other) override;

    void Init();
    // Starts the move that fits where the racer is: a loop on the island, or back to the
    // bridge start when it stands on its bridge.
    void RefreshMove(float delay);
    // A loop over the island towards the racer's bridge, then across it.
    void MoveAI(float delay);
    void ResetMove() override { RefreshMove(0); }

    void GetHit(pw::Transform* chaseTarget, bool isSound) override;
    bool DegSizeSnowBall(float size) override;

    pw::Sequence StartSequence();

private:
    pw::Sequence StartEmojiSequence();
    // The names the match's other racers already wear.
    std::vector<std::string> NamesWorn(const MatchState& match) const;
    Bridge* Connector() const { return ConnectorAt(curStage); }
    Bridge* ConnectorAt(int stage) const;
    static bool IsIce(const Bridge& bridge);
    static pw::Vec3 BridgeStart(const Bridge& bridge);
    // Crosses the racer's bridge of that island to just past its far end.
    void CrossBridge(int stage);
    void FollowPath(std::span<const pw::Vec3> path, float pathSpeed, pw::PathType type, float delay,
                    std::function<void()> done, bool refreshAnimator = false);
    void RandomSlideStage();
    void PlaceModel();
    void UpdateRunStage();
    void UpdateTrail();
    int RunStageValue() const;
    void FeedbackForHit(const pw::Transform* target) const;

    std::vector<pw::Vec3> path_;  // the loop being drawn, its storage kept from move to move
};
