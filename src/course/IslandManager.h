#pragma once
// An island of the course: its named points (next element's start, way points, boss spawn
// points, the end island's ball track and firework), the booster, the "ADS" gate at its entrance
// and the season decorations.
// It draws paths for computer racers and animals and spawns bosses with a rising chance.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class IslandManager : public pw::Component {
public:
    static constexpr int kBaseBossChance = 30;  // percent
    static constexpr int kBossChanceStep = 10;  // added after every eligible island without a boss

    std::vector<pw::Ref<pw::Transform>> listPos;          // way points
    std::vector<pw::Ref<pw::Transform>> listPathEndgame;  // end island: the ball track
    pw::Ref<pw::Transform> FireworkEnd;                   // end island: the big firework
    pw::Ref<pw::Transform> posEnd;                        // where the next element starts
    pw::Ref<pw::GameObject> objBooster;
    pw::Ref<pw::GameObject> objAdsGate;  // tagged "ADS"; passing it may bring an interstitial
    std::vector<pw::Ref<pw::Transform>> listTrap;  // hazards tagged "Trap", for those who steer round them
    std::vector<pw::Ref<pw::Transform>> listPosBoss;
    bool isBossIsland = false;
    int index = 0;
    pw::Ref<pw::GameObject> normalDeco;
    pw::Ref<pw::GameObject> noelDeco;
    pw::Ref<pw::Transform> transFollow;

    // Extra boss chance in percentage points; one value for the whole app run.
    static inline int addRatio = 0;

    void OnEnable() override;
    void ShowBooster(bool b);
    void ShowAdsGate(bool b);
    void SpawnBoss(int indx, bool isShould);
    void SpawnAnimalBoss(int indxIsland);
    void SpawnRainbowBoss(int indxIsland);
    // startPos, numNode distinct way points in the order drawn, endPos.
    std::vector<pw::Vec3> GetPath(pw::Vec3 startPos, pw::Vec3 endPos, int numNode) const;
    // The same into `path`, reusing its storage (no allocation once it has grown to fit).
    void GetPath(pw::Vec3 startPos, pw::Vec3 endPos, int numNode, std::vector<pw::Vec3>& path) const;
    std::vector<pw::Vec3> GetPathEnd(pw::Vec3 startPos, pw::Vec3 endBridge) const { return {startPos, endBridge}; }
    // startPos, then numNode distinct way points.
    std::vector<pw::Vec3> GetPathAnimal(pw::Vec3 startPos, int numNode) const;
    void GetPathAnimal(pw::Vec3 startPos, int numNode, std::vector<pw::Vec3>& path) const;
    pw::Sequence MoveToFollowPosSequence(int indxIsland);

private:
    void AppendWayPoints(std::vector<pw::Vec3>& path, int numNode) const;
    void PlaceBoss(int indxIsland, const std::function<const struct AnimalInfo*()>& pickInfo);

    mutable std::vector<bool> used_ = std::vector<bool>(64);  // AppendWayPoints' scratch, sized ahead
};
