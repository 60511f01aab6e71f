#pragma once
// The course builder: turns a layout list into islands and per-racer bridges chained end to
// start along +z, numbers them, puts boosters and bosses on the islands and registers the
// snow-filled bridge groups. It also draws random layouts for the generated levels.
#include <vector>

#include "course/BridgeData.h"
#include "course/MapInfo.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace pw {
struct Template;
class Transform;
}  // namespace pw
class ConnectorManager;
class IslandManager;

class MapManager : public pw::Component {
public:
    static constexpr float maxSizeX = 13.5f;
    static constexpr pw::Vec3 kStartPosition{0, 0, -4.5f};

    static inline pw::Ref<MapManager> instance;

    std::vector<pw::Ref<IslandManager>> listIsland;
    BridgeData bridgeData;
    const pw::Template* objEndgame = nullptr;
    int numPlayer = 4;
    std::vector<pw::Material> listMaterial;  // racer colours by id
    pw::Ref<ConnectorManager> connectorManager;
    const pw::Template* objArrow = nullptr;
    bool isSpecialSetup = false;
    std::vector<MapInfo> mapRegister;
    pw::Vec3 lastPosition_ = kStartPosition;
    int step_ = 0;
    int randomPos = 0;

    void Awake() override { instance = this; }

    void GenMap();
    void AutoGenMap();
    void ClearMap();
    void SpawnIsland(bool isEndGame, bool isShowBooster, int indx);
    void SpawnIsland(IslandType type, bool isEndGame, bool isShowBooster, int indx, bool isAnimal, bool isBoss);
    void SpawnBridge(BridgeType type, int step);
    pw::Vec3 GetBridgePos(int id, pw::Vec3 pos) const;
    void SpawnArrow(pw::Transform* trans);
    void RandomIndx() { randomPos = pw::Random::Int(1, 2); }
    static bool CheckShowBooster(const MapInfo& info);

private:
    const pw::Template* DrawPlainIsland(int indx) const;
    // The template the layout entry being placed names; null when it names none.
    const pw::Template* ChosenIsland() const;
    IslandManager* PlaceIsland(const pw::Template* tmpl, bool isEndGame, bool isShowBooster, int indx);
    const pw::Material& LaneMaterial(int id) const;

    int chosenTemplate_ = -1;  // the island template the entry being placed names, or -1
};
