/*
 * Walks mapRegister in order and places each entry at lastPosition_, the running end point of the
 * course, which an island moves to its posEnd and a bridge group to the endPos of the last racer's
 * bridge. AutoGenMap fills mapRegister with a random layout and hands over to GenMap, which clears
 * the old course before building. Both SpawnIsland overloads pick a template and share
 * PlaceIsland, which grows step_ and listIsland together. Bridges rely on that: their stepNext is
 * the listIsland index of the next island placed.
 */
#include "course/MapManager.h"

#include <string>

#include "core/Require.h"
#include "course/Bridge.h"
#include "course/ConnectorManager.h"
#include "course/IslandManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRegistry.h"
#include "match/state/GameConfig.h"
#include "match/state/MatchState.h"

namespace {

// Gives null without a template or a current runtime, so callers need to check only the result.
pw::GameObject* Copy(const pw::Template* tmpl, pw::Transform* parent) {
    pw::Runtime* runtime = pw::Runtime::Current();
    return tmpl && runtime ? runtime->templates().Instantiate(*tmpl, parent) : nullptr;
}

}  // namespace

// Builds from mapRegister, which ClearMap leaves alone, so a second call lays out the same entries
// with fresh random draws. The counter i skips bridges: for island, bridge, island, bridge, island
// it runs 0, 1, 2, and the booster goes on the odd one, 1.
void MapManager::GenMap() {
    randomPos = pw::Random::Int(1, 2);
    ClearMap();
    int i = 0;
    for (size_t n = 0; n < mapRegister.size(); ++n) {
        const MapInfo& info = mapRegister[n];
        if (info.typeElement == MapElementType::Bridge) {
            // step_ has already moved past the island before this bridge, so it is the number the
            // next island will get: after "step_0" it is 1. Two bridge entries in a row get the
            // same value.
            SpawnBridge(info.typeBridge, step_);
        } else if (info.typeElement == MapElementType::Island) {
            // ChosenIsland reads this while the entry is being placed; going back to -1 keeps a
            // later direct SpawnIsland call from inheriting it.
            chosenTemplate_ = info.islandTemplate;
            if (isSpecialSetup)
                SpawnIsland(info.typeIsland, false, i % 2 == 1, i, info.isAnimal, info.isBoss);
            else
                SpawnIsland(false, i % 2 == 1, i);
            chosenTemplate_ = -1;
            ++i;
        } else {
            SpawnIsland(true, false, int(n));
        }
    }
}

// Each island is followed by one bridge, or by two when the draw gives Ice_Bridge or Elevator: a
// bridge of another kind then goes in front.
void MapManager::AutoGenMap() {
    randomPos = pw::Random::Int(1, 2);
    mapRegister.clear();
    int a = pw::Random::Int(5, 7);
    for (int k = 0; k < a; ++k) {
        mapRegister.push_back({MapElementType::Island});
        auto b = BridgeType(pw::Random::Int(0, 5));
        if (b == BridgeType::Ice_Bridge || b == BridgeType::Elevator) {
            // The extra bridge may not be one of those two kinds itself, so they are swapped out.
            // If b is Elevator and c comes up as Ice_Bridge, the layout gets Normal_Stair, then
            // Elevator.
            auto c = BridgeType(pw::Random::Int(0, 5));
            if (c == BridgeType::Ice_Bridge) c = BridgeType::Normal_Stair;
            if (c == BridgeType::Elevator) c = BridgeType::Lava;
            mapRegister.push_back({MapElementType::Bridge, c});
        }
        mapRegister.push_back({MapElementType::Bridge, b});
    }
    mapRegister.push_back({MapElementType::EndGame});
    GenMap();
}

void MapManager::ClearMap() {
    if (connectorManager) connectorManager->connectorStage.clear();
    listIsland.clear();
    // The children are gathered first, so the loop that destroys them does not walk the parent's
    // own list while it changes.
    std::vector<pw::GameObject*> children;
    for (pw::Transform* child : transform()->children()) children.push_back(child->gameObject());
    for (pw::GameObject* child : children) pw::Object::DestroyImmediate(child);
    lastPosition_ = kStartPosition;
    // A rebuilt course numbers its islands from 0 again, so bridges' stepNext keep indexing
    // listIsland and the names stay "step_0"...
    step_ = 0;
}

// The level's remainder by 3 picks the range to draw from. Adding 3 and taking the remainder again
// keeps it within 0 to 2 for a negative level too: -1 gives -1, then 2.
const pw::Template* MapManager::DrawPlainIsland(int indx) const {
    const GameConfig* config = Require<GameConfig>();
    int count = config ? int(config->objIsland.size()) : 0;
    int level = MatchState::instance ? MatchState::instance->level : 0;
    int k = 0;
    switch (((level % 3) + 3) % 3) {
        case 0:
            k = pw::Random::Int(0, 4);
            break;
        case 1:
            k = pw::Random::Int(4, 9);
            break;
        default:
            k = pw::Random::Int(0, count - 1);
            break;
    }
    if (indx == 0) k = 0;  // drawn all the same, so the draws that follow stay in step
    if (const pw::Template* chosen = ChosenIsland()) return chosen;  // likewise drawn first
    // A missing config leaves count at 0, so this test stops every k before config is used below.
    if (k < 0 || k >= count) {
        pw::Log::Error("[course] island template " + std::to_string(k) + " is missing (GameConfig.objIsland holds " +
                       std::to_string(count) + "); the island is left out");
        return nullptr;
    }
    return config->objIsland[size_t(k)];
}

// An index past the list or an empty slot is logged and gives null, and both SpawnIsland overloads
// then fall back to their usual choice.
const pw::Template* MapManager::ChosenIsland() const {
    if (chosenTemplate_ < 0) return nullptr;
    const GameConfig* config = Require<GameConfig>();
    if (config && chosenTemplate_ < int(config->objIsland.size()) && config->objIsland[size_t(chosenTemplate_)])
        return config->objIsland[size_t(chosenTemplate_)];
    pw::Log::Error("[course] the layout names island template " + std::to_string(chosenTemplate_) +
                   ", which is missing; the usual one is used");
    return nullptr;
}

void MapManager::SpawnIsland(bool isEndGame, bool isShowBooster, int indx) {
    const pw::Template* tmpl = isEndGame ? objEndgame : DrawPlainIsland(indx);
    IslandManager* island = PlaceIsland(tmpl, isEndGame, isShowBooster, indx);
    // The first island never asks for a boss. SpawnBoss takes the position in listIsland, which
    // falls behind indx when an earlier island was left out.
    if (island && !isEndGame && indx != 0) island->SpawnBoss(int(listIsland.size()) - 1, false);
}

void MapManager::SpawnIsland(IslandType type, bool isEndGame, bool isShowBooster, int indx, bool isAnimal,
                             bool isBoss) {
    // A template named by the entry wins over the type. If both give null, PlaceIsland reports it.
    const pw::Template* tmpl = isEndGame ? objEndgame : ChosenIsland();
    if (!tmpl && !isEndGame) {
        const GameConfig* config = Require<GameConfig>();
        tmpl = config ? config->GetIslandObject(type) : nullptr;
    }
    IslandManager* island = PlaceIsland(tmpl, isEndGame, isShowBooster, indx);
    if (!island || isEndGame) return;
    int c = int(listIsland.size());
    if (isAnimal) island->SpawnBoss(c - 1, true);
    if (isBoss) island->SpawnRainbowBoss(c - 1);
}

IslandManager* MapManager::PlaceIsland(const pw::Template* tmpl, bool isEndGame, bool isShowBooster, int indx) {
    pw::GameObject* copy = Copy(tmpl, transform());
    IslandManager* island = copy ? copy->GetComponent<IslandManager>() : nullptr;
    if (!island) {
        pw::Log::Error(std::string("[course] ") + (isEndGame ? "the end island" : "an island") +
                       " template is missing or has no IsLandManager; it is left out");
        if (copy) pw::Object::DestroyImmediate(copy);
        return nullptr;
    }
    copy->name = "step_" + std::to_string(step_++);
    // After a bridge group this holds the x of the last racer's lane; islands sit on the centre
    // line, so only y and z carry over.
    lastPosition_.x = 0;
    copy->transform()->SetPosition({0, lastPosition_.y, lastPosition_.z});
    if (isEndGame) {
        listIsland.emplace_back(island);
        return island;
    }
    // Without a posEnd the next element starts at this island's own position.
    if (island->posEnd) lastPosition_ = island->posEnd->position();
    // Passing the gate brings an interstitial only from the second island of a level past the
    // first, so it stands only there: a player never walks through a gate that does nothing.
    const int level = MatchState::instance ? MatchState::instance->level : 0;
    island->ShowAdsGate(!listIsland.empty() && level >= 1);
    listIsland.emplace_back(island);
    island->ShowBooster(isShowBooster);
    island->index = indx;
    return island;
}

void MapManager::SpawnBridge(BridgeType type, int step) {
    bool snow = !IsTransportBridge(type);
    int group = -1;
    // The group is opened before any bridge is made, so an entry with a missing template still
    // leaves an empty group in its place.
    if (snow && connectorManager) {
        connectorManager->connectorStage.emplace_back();
        group = int(connectorManager->connectorStage.size()) - 1;
    }
    const pw::Template* tmpl = bridgeData.GetBridge(type);
    for (int c = 0; c < numPlayer; ++c) {
        if (!tmpl) continue;
        pw::GameObject* copy = Copy(tmpl, transform());
        Bridge* bridge = copy ? copy->GetComponent<Bridge>() : nullptr;
        if (!bridge) {
            if (copy) pw::Object::DestroyImmediate(copy);
            continue;
        }
        copy->name = "Bridge_" + std::to_string(step_) + "_Player_" + std::to_string(c);
        copy->transform()->SetPosition(GetBridgePos(c, lastPosition_));
        if (snow) {
            if (group >= 0) connectorManager->connectorStage[size_t(group)].listConnector.emplace_back(bridge);
            bridge->SetupColor(LaneMaterial(c), -1);
        } else {
            bridge->SetupColor(LaneMaterial(c), c);
        }
        bridge->stepNext = step;
        bridge->idCharacter = c;
        // Every bridge of the group starts from the same lastPosition_, so only the last one may
        // move it; moving it sooner would push the remaining lanes further along.
        if (c == numPlayer - 1 && bridge->endPos) lastPosition_ = bridge->endPos->position();
        if (snow && c == 0) SpawnArrow(copy->transform());
    }
}

// Racer 0 swaps lanes with racer randomPos, so no two racers share one. With 4 racers the lanes
// are 13.5 / 3 = 4.5 apart, at -6.75, -2.25, 2.25 and 6.75; if randomPos is 2, racer 0 stands at
// 2.25 and racer 2 at -6.75. A single racer gets x 0, which avoids dividing by zero.
pw::Vec3 MapManager::GetBridgePos(int id, pw::Vec3 pos) const {
    int slot = id;
    if (id == 0)
        slot = randomPos;
    else if (id == randomPos)
        slot = 0;
    float x = numPlayer > 1 ? maxSizeX / float(numPlayer - 1) * float(slot) - maxSizeX / 2 : 0;
    return {x, pos.y, pos.z};
}

void MapManager::SpawnArrow(pw::Transform* trans) {
    if (!trans) return;
    pw::Vec3 p = trans->position();
    if (pw::GameObject* arrow = Copy(objArrow, nullptr)) {
        // Just above the ground and 1.5 before the bridge's position, on the side racers come
        // from, since the course runs along +z.
        arrow->transform()->SetPosition({p.x, p.y + 0.1f, p.z - 1.5f});
        arrow->transform()->SetParent(trans, true);
    }
}

// Looks at typeBridge only, so an island entry that keeps the default Normal also gives true.
bool MapManager::CheckShowBooster(const MapInfo& info) {
    switch (info.typeBridge) {
        case BridgeType::Normal:
        case BridgeType::Normal_Stair:
        case BridgeType::Ice_Auto:
        case BridgeType::Normal_x2:
        case BridgeType::Ice_Auto_x2:
            return true;
        default:
            return false;
    }
}

const pw::Material& MapManager::LaneMaterial(int id) const {
    // Static, because the function returns a reference that must outlive the call.
    static const pw::Material kFallback;
    if (id >= 0 && id < int(listMaterial.size())) return listMaterial[size_t(id)];
    pw::Log::Error("[course] no lane material for racer " + std::to_string(id) + " (MapManager.listMaterial holds " +
                   std::to_string(listMaterial.size()) + "); its bridge stays plain");
    return kFallback;
}
