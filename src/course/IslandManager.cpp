/*
 * Runs one island of the course: it switches decorations and extras, places bosses, builds paths
 * through random way points and moves a follow target while the player is on the island. An animal
 * boss passes from the chance roll in SpawnBoss through SpawnAnimalBoss to PlaceBoss, which
 * SpawnRainbowBoss reaches without a roll. Both kinds of path draw their points in
 * AppendWayPoints, which uses used_ as scratch space.
 */
#include "course/IslandManager.h"

#include <string>

#include "analytics/RemoteValues.h"
#include "core/ObjectPool.h"
#include "core/Require.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "match/state/AnimalHazard.h"
#include "match/state/GameConfig.h"
#include "match/state/MatchState.h"

void IslandManager::OnEnable() {
    // With either decoration missing, neither is switched.
    if (!normalDeco || !noelDeco) return;
    bool noel = RemoteValues::Current().isNoel;
    normalDeco->SetActive(!noel);
    noelDeco->SetActive(noel);
}

void IslandManager::ShowBooster(bool b) {
    if (objBooster) objBooster->SetActive(b);
}

void IslandManager::ShowAdsGate(bool b) {
    if (objAdsGate) objAdsGate->SetActive(b);
}

void IslandManager::SpawnBoss(int indx, bool isShould) {
    const GameConfig* config = Require<GameConfig>();
    if (!config || !config->enableAnimalMode || !isBossIsland) return;
    // A forced spawn skips the roll and leaves the built-up chance as it was.
    if (!isShould) {
        int r = pw::Random::Int(0, 99);
        // r runs from 0 to 99, so the sum is a percentage: at 30, rolls 0 to 29 spawn and 30 to 99
        // miss. Each miss raises the chance for the next call, and a hit drops it back to the
        // base.
        if (r >= addRatio + kBaseBossChance) {
            addRatio += kBossChanceStep;
            return;
        }
        addRatio = 0;
    }
    SpawnAnimalBoss(indx);
}

void IslandManager::SpawnAnimalBoss(int indxIsland) {
    if (listPosBoss.empty()) {
        pw::Log::Error("[course] boss island '" + gameObject()->name + "' has no boss spawn points (listPosBoss)");
        return;
    }
    // The pick is passed as a function so that the catalogue draw happens inside PlaceBoss, after
    // the point and offset draws. Without a match it returns null, which ends in the warning
    // there.
    PlaceBoss(indxIsland, [] { return MatchState::instance ? MatchState::instance->GetAnimalBoss() : nullptr; });
}

// The animal switch is for the roaming bosses only: a rainbow boss is the fight the layout asks
// for, so it comes whatever the switch says.
void IslandManager::SpawnRainbowBoss(int indxIsland) {
    if (listPosBoss.empty()) return;
    PlaceBoss(indxIsland, [] { return MatchState::instance ? MatchState::instance->GetRainbowBoss() : nullptr; });
}

// The draws come in a fixed order (point, depth offset, catalogue entry, yaw) so a seed
// places the same boss at the same spot.
void IslandManager::PlaceBoss(int indxIsland, const std::function<const AnimalInfo*()>& pickInfo) {
    // Needs a non-empty listPosBoss, which both callers check first; otherwise the upper bound
    // would be -1.
    pw::Transform* point = listPosBoss[size_t(pw::Random::Int(0, int(listPosBoss.size()) - 1))].Get();
    float dz = pw::Random::Float(-5, 5);
    const AnimalInfo* info = pickInfo();
    if (!info) {
        pw::Log::Warning("[course] the animal catalogue has no animal of the asked kind; island '" +
                         gameObject()->name + "' gets no boss");
        return;
    }
    int yaw = pw::Random::Int(0, 359);
    // Tested only after the yaw draw, so a lost point or a missing template uses up as many draws
    // here as a placed boss does.
    if (!point || !info->obj) return;
    pw::Vec3 p = point->position();
    pw::GameObject* boss = ObjectPool::Spawn(*info->obj, p, pw::QuatIdentity());
    if (!boss) return;
    boss->transform()->SetParent(transform(), true);
    boss->transform()->SetPosition({p.x, p.y, p.z + dz});
    boss->transform()->SetEulerAngles({0, float(yaw), 0});
    if (auto* animal = boss->GetComponent<AnimalHazard>()) animal->SetupSpawn(indxIsland);
}

std::vector<pw::Vec3> IslandManager::GetPath(pw::Vec3 startPos, pw::Vec3 endPos, int numNode) const {
    std::vector<pw::Vec3> path;
    GetPath(startPos, endPos, numNode, path);
    return path;
}

void IslandManager::GetPath(pw::Vec3 startPos, pw::Vec3 endPos, int numNode, std::vector<pw::Vec3>& path) const {
    // Replaces whatever the caller's vector held. Asking for 3 way points gives at most 5 entries:
    // the start, the way points, then the end.
    path.assign(1, startPos);
    AppendWayPoints(path, numNode);
    path.push_back(endPos);
}

std::vector<pw::Vec3> IslandManager::GetPathAnimal(pw::Vec3 startPos, int numNode) const {
    std::vector<pw::Vec3> path;
    GetPathAnimal(startPos, numNode, path);
    return path;
}

void IslandManager::GetPathAnimal(pw::Vec3 startPos, int numNode, std::vector<pw::Vec3>& path) const {
    path.assign(1, startPos);
    AppendWayPoints(path, numNode);
}

// The draw repeats until it finds an unused way point, so asking for more points than the
// island has would never end: the path then takes as many as there are, with an error.
void IslandManager::AppendWayPoints(std::vector<pw::Vec3>& path, int numNode) const {
    int count = int(listPos.size());
    if (numNode > count) {
        pw::Log::Error("[course] island '" + gameObject()->name + "' was asked for " + std::to_string(numNode) +
                       " distinct way points but has " + std::to_string(count) + "; the path uses all of them");
        numNode = count;
    }
    // The flags are a member written from a const method, so two path requests on one island must
    // not run at the same time. Each call resets them, so points are distinct within one path but
    // may recur in the next.
    used_.assign(size_t(count), false);
    for (int n = 0; n < numNode; ++n) {
        int k = 0;
        // Draws again on a taken index: with 0 and 2 used out of 4, a 2 is thrown away and only 1
        // or 3 ends the loop.
        do k = pw::Random::Int(0, count - 1);
        while (used_[size_t(k)]);
        used_[size_t(k)] = true;
        // A lost way point still counts as one of the numNode picks, so the path can come out
        // shorter than asked.
        if (pw::Transform* point = listPos[size_t(k)].Get()) path.push_back(point->position());
    }
}

pw::Sequence IslandManager::MoveToFollowPosSequence(int indxIsland) {
    // Checked once per five-second round. The sequence ends when the player is on another island
    // or the match is gone, and must be started again to resume.
    while (MatchState::instance && MatchState::instance->PlayerStage() == indxIsland) {
        if (transFollow && !listPos.empty()) {
            pw::Vec3 pick = transFollow->position();
            // Up to five draws look for a point more than 5 units from the current spot. If none
            // is that far, the last live point drawn is used; if all five were lost references,
            // the target stays put.
            for (int tries = 0; tries < 5; ++tries) {
                pw::Transform* point = listPos[size_t(pw::Random::Int(0, int(listPos.size()) - 1))].Get();
                if (!point) continue;
                pick = point->position();
                if (pw::Vec3::Distance(pick, transFollow->position()) > 5) break;
            }
            transFollow->SetPosition(pick);
        }
        co_await pw::WaitForSeconds{5};
    }
}
