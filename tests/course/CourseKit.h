/*
 * Builds a complete course set-up out of bare objects, so that course and match tests need no real
 * assets. The constructor first registers the templates by name, then creates the scene components
 * and links them through the template pointers it looks up, so registration has to come first.
 * Setup fills a course builder and is separate, so a test can prepare another one in the same way.
 * The static builders make one island or bridge, and the last helpers read back which islands and
 * children a built course contains.
 */
#pragma once
// A small course kit for the course and match tests: plain island templates 0 to 9 (10 units
// long, three way points, two boss points, a booster), an end island, a 6-unit bridge template
// for every kind, an arrow, a boss animal, a coin and a smoke puff, and the scene objects the
// course builder works with (configuration, registry, match controller, generator).
#include <string>
#include <vector>

#include "bridges/ElevatorBridge.h"
#include "bridges/IceSlideBridge.h"
#include "bridges/LavaBridge.h"
#include "bridges/PlainBridge.h"
#include "bridges/RayBridge.h"
#include "course/ConnectorManager.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/core/Runtime.h"
#include "hazards/Animal.h"
#include "hazards/ItemGold.h"
#include "match/GameManager.h"
#include "match/state/GameConfig.h"
#include "racers/PlayerController.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace pwtest {

struct CourseKit {
    // Distance from an object's origin to its end marker, along z. Tests can work out expected
    // positions from these.
    static constexpr float kIslandLength = 10, kBridgeLength = 6;

    // The constructor gives this layer its name in the world, and BridgeOf puts the walkable parts
    // on it. Both must use the same number.
    static constexpr int kBridgeLayer = 9;

    explicit CourseKit(TestWorld& w, int wayPoints = 3) : world(w) {
        w.runtime().tagsAndLayers().DefineLayer(kBridgeLayer, "Bridge");
        pw::TemplateRegistry& t = w.runtime().templates();
        // The builders run long after this constructor has returned, so they capture the loop
        // number and the way point count by value. A capture by reference would dangle.
        for (int i = 0; i < 10; ++i)
            t.Register("Island_" + std::to_string(i), [wayPoints, i](pw::Runtime& rt) {
                // Island 0 is the only numbered template that is not marked as a boss island.
                pw::GameObject* go = Island(rt, wayPoints, /*boss=*/i != 0, false);
                // The empty child carries the template number in its name, and KindOf reads it
                // back. The copies cannot be told apart by their own name, since they are all
                // built as "Island".
                rt.CreateObject("kind_" + std::to_string(i), go->transform());  // which template made it
                return go;
            });
        // The end island gets no such child, so KindOf answers -1 for it.
        t.Register("EndIsland", [wayPoints](pw::Runtime& rt) { return Island(rt, wayPoints, false, true); });
        t.Register("Arrow", [](pw::Runtime& rt) { return rt.CreateObject("Arrow"); });
        t.Register("Boss", [](pw::Runtime& rt) {
            pw::GameObject* go = rt.CreateObject("Boss");
            go->AddComponent<Animal>();
            return go;
        });
        t.Register("Coin", [](pw::Runtime& rt) {
            pw::GameObject* go = rt.CreateObject("Coin");
            go->AddComponent<ItemGold>();
            return go;
        });
        t.Register("Smoke", [](pw::Runtime& rt) { return rt.CreateObject("Smoke"); });
        // Covers the bridge kinds 0 to 10. Setup walks the same range, so the two loops must be
        // changed together, or a lookup there would ask for a template that was not registered.
        for (int k = 0; k <= 10; ++k)
            t.Register("Bridge_" + std::to_string(k), [k](pw::Runtime& rt) { return BridgeOf(rt, BridgeType(k)); });

        config = w.Create("GameConfig")->AddComponent<GameConfig>();
        for (int i = 0; i < 10; ++i) config->objIsland.push_back(t.Find("Island_" + std::to_string(i)));
        config->animalRegister.listAnimalRegister.push_back({AnimalName::Bear, AnimalType::Boss, 3, t.Find("Boss")});
        connectors = w.Create("ConnectorManager")->AddComponent<ConnectorManager>();
        game = w.Create("GameManager")->AddComponent<GameManager>();
        game->objCoin = t.Find("Coin");
        game->fx_Smoke = t.Find("Smoke");
        game->player = w.Create("Player")->AddComponent<PlayerController>();
        builder = w.Create("MapGen")->AddComponent<MapManager>();
        // Setup copies the connectors pointer into the builder, so the connector manager must
        // exist by now.
        Setup(builder);
        game->mapGen = builder;
        game->mapParent = w.Create("MapParent")->transform();
    }

    // Setup appends to the builder's lists, so it should run once for each builder. A second call
    // would double the bridge entries and the materials. It is const because it changes only the
    // builder passed in.
    void Setup(MapManager* m) const {
        pw::TemplateRegistry& t = world.runtime().templates();
        for (int k = 0; k <= 10; ++k)
            m->bridgeData.data.push_back({BridgeType(k), t.Find("Bridge_" + std::to_string(k))});
        m->objEndgame = t.Find("EndIsland");
        m->objArrow = t.Find("Arrow");
        m->numPlayer = 4;
        // One material for each of the four players set just above.
        for (int id = 0; id < 4; ++id) m->listMaterial.push_back(pw::Material::Racer(id));
        m->connectorManager = connectors;
    }

    // The parts are children of the island with local positions, so they move with it wherever the
    // builder places it.
    static pw::GameObject* Island(pw::Runtime& rt, int wayPoints, bool boss, bool end) {
        pw::GameObject* go = rt.CreateObject(end ? "EndIsland" : "Island");
        auto* island = go->AddComponent<IslandManager>();
        island->isBossIsland = boss;
        pw::GameObject* posEnd = rt.CreateObject("posEnd", go->transform());
        posEnd->transform()->SetLocalPosition({0, 0, kIslandLength});
        island->posEnd = posEnd->transform();
        for (int p = 0; p < wayPoints; ++p) {
            pw::GameObject* pt = rt.CreateObject("pos", go->transform());
            // Three way points land at (-1, 0, 2), (0, 0, 3) and (1, 0, 4), so each has its own
            // place. More points continue along the diagonal, and from the ninth on they pass the
            // end marker at z = 10.
            pt->transform()->SetLocalPosition({float(p) - 1, 0, 2.0f + float(p)});
            island->listPos.emplace_back(pt->transform());
        }
        for (int p = 0; p < 2; ++p) {
            pw::GameObject* pt = rt.CreateObject("posBoss", go->transform());
            // Both boss points share one spot in the middle of the island's length.
            pt->transform()->SetLocalPosition({0, 0, 5});
            island->listPosBoss.emplace_back(pt->transform());
        }
        island->objBooster = rt.CreateObject("Booster", go->transform());
        return go;
    }

    // Each kind with a class of its own gets that class, and all others become a PlainBridge.
    static pw::GameObject* BridgeOf(pw::Runtime& rt, BridgeType type) {
        pw::GameObject* go = rt.CreateObject("Bridge");
        Bridge* b = nullptr;
        switch (type) {
            case BridgeType::Lava:
                b = go->AddComponent<LavaBridge>();
                break;
            case BridgeType::Elevator:
                b = go->AddComponent<ElevatorBridge>();
                break;
            case BridgeType::Ice_Bridge:
                b = go->AddComponent<IceSlideBridge>();
                break;
            case BridgeType::Ray:
                b = go->AddComponent<RayBridge>();
                break;
            default:
                b = go->AddComponent<PlainBridge>();
                // One class stands for many kinds here, so the kind must be written into the
                // component. The branches above leave it to their own class.
                b->type = type;
                break;
        }
        pw::GameObject* deck = rt.CreateObject("Land", go->transform());
        deck->SetLayer(kBridgeLayer);
        // The layer is set on each object separately, so the child needs its own call.
        rt.CreateObject("Ground", deck->transform())->SetLayer(kBridgeLayer);
        b->objLand = deck->transform();
        pw::GameObject* end = rt.CreateObject("endPos", go->transform());
        end->transform()->SetLocalPosition({0, 0, kBridgeLength});
        b->endPos = end->transform();
        return go;
    }

    // The template number of a built island (-1 for the end island).
    static int KindOf(const IslandManager* island) {
        // rfind with start 0 matches only at the beginning of the name, which makes it a prefix
        // test. For "kind_7" the text after the five characters is "7", so the result is 7.
        for (pw::Transform* c : island->transform()->children())
            if (c->gameObject()->name.rfind("kind_", 0) == 0) return std::stoi(c->gameObject()->name.substr(5));
        return -1;
    }

    // The names of the course builder's children, in order.
    std::vector<std::string> Names(MapManager* m) const {
        std::vector<std::string> names;
        for (pw::Transform* c : m->transform()->children()) names.push_back(c->gameObject()->name);
        return names;
    }

    // The kit holds the world by reference and its objects by raw pointer and owns none of them,
    // so the world must outlive the kit. The pointers are no longer valid once their objects are
    // destroyed.
    TestWorld& world;
    GameConfig* config = nullptr;
    ConnectorManager* connectors = nullptr;
    GameManager* game = nullptr;
    MapManager* builder = nullptr;
};

}  // namespace pwtest
