#pragma once
// A small world for the racer and bridge tests: a running match controller, ground slabs on the
// ground layer, snow-filled bridges built by hand (deck, walkable first child, own trigger) and a
// player's racer with the body trigger, the turning body, the ground probe and the ball chain.
#include <string>

#include "bridges/SnowBridge.h"
#include "course/ConnectorManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "match/GameManager.h"
#include "racers/BallDistance.h"
#include "racers/PlayerController.h"
#include "racers/SnowBall.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace pwtest {

struct RacerKit {
    static constexpr int kGround = 8, kBridge = 9;
    static constexpr uint32_t kMask = (1u << kGround) | (1u << kBridge);
    // The probe stays within the body trigger's reach, so the racer is inside a bridge's volume
    // before its probe leaves the island.
    static constexpr float kProbeAhead = 0.3f, kProbeHeight = 1.0f, kBodyRadius = 0.5f;

    explicit RacerKit(TestWorld& w) : world(w) {
        pw::TagsAndLayers& t = w.runtime().tagsAndLayers();
        for (const char* tag : {"Player", "SnowBall", "Booster", "WU", "WD", "WL", "WR", "ADS", "EndGame"})
            t.DefineTag(tag);
        t.DefineLayer(kGround, "Ground");
        t.DefineLayer(kBridge, "Bridge");
        connectors = w.Create("ConnectorManager")->AddComponent<ConnectorManager>();
        pw::GameObject* matchObject = w.Create("GameManager");
        matchObject->SetActive(false);  // its start would build a course
        match = matchObject->AddComponent<GameManager>();
        GameManager::instance = match;
        MatchState::instance = match;
        match->isGamePlaying = true;
    }
    ~RacerKit() {
        GameManager::instance.Reset();
        MatchState::instance.Reset();
    }

    // A walkable slab whose top is at y 0, from z0 to z1 and |x| up to halfWidth around x.
    pw::GameObject* Ground(float z0, float z1, float halfWidth = 8, float x = 0) {
        pw::GameObject* g = world.Create("Ground");
        g->SetLayer(kGround);
        g->transform()->SetPosition({x, -0.5f, (z0 + z1) / 2});
        g->AddComponent<pw::BoxCollider>(pw::Vec3{halfWidth * 2, 1, z1 - z0});
        return g;
    }

    // A snow-filled bridge of kind T at `at`, `length` long, costing `energy` in all.
    template <class T>
    T* Bridge(pw::Vec3 at, float length, float energy, int owner = 0, int stepNext = 1, float rise = 0) {
        pw::GameObject* go = world.Create("Bridge");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        T* b = go->AddComponent<T>();
        b->maxEnergy = energy;
        b->idCharacter = owner;
        b->stepNext = stepNext;
        pw::GameObject* land = world.Create("Land", go->transform());
        land->SetLayer(kBridge);
        land->transform()->SetLocalScale({1, 1, 0.001f});
        pw::GameObject* deck = world.Create("Deck", land->transform());
        deck->SetLayer(kBridge);
        deck->transform()->SetLocalPosition({0, -0.15f, 0.5f});
        deck->AddComponent<pw::BoxCollider>(pw::Vec3{2.6f, 0.3f, 1});
        b->objLand = land->transform();
        pw::GameObject* end = world.Create("endPos", go->transform());
        end->transform()->SetLocalPosition({0, rise, length});
        b->endPos = end->transform();
        auto* trigger = go->AddComponent<pw::BoxCollider>(pw::Vec3{3, 3, length});
        trigger->SetCenter({0, 1.5f, length / 2});
        trigger->SetTrigger(true);
        go->SetActive(true);
        return b;
    }

    // Registers the bridge as racer id's connector of island `stage`.
    void Register(int stage, int id, ::Bridge* b) {
        while (int(connectors->connectorStage.size()) <= stage) connectors->connectorStage.emplace_back();
        auto& list = connectors->connectorStage[size_t(stage)].listConnector;
        while (int(list.size()) <= id) list.emplace_back();
        list[size_t(id)] = b;
    }

    // The player's racer at `at` facing forward, with no ball.
    template <class T = PlayerController>
    T* Player(pw::Vec3 at) {
        pw::GameObject* root = world.Create("Player");
        root->transform()->SetPosition(at);
        T* p = root->AddComponent<T>();
        Rig(world, p, kMask);
        match->player = p;
        return p;
    }

    // Gives a bare player's racer its body trigger, turning body, ground probe and ball chain.
    static void Rig(TestWorld& w, PlayerController* p, uint32_t mask) {
        pw::GameObject* root = p->gameObject();
        root->SetTag("Player");
        root->AddComponent<pw::Rigidbody>()->SetKinematic(true);
        root->AddComponent<pw::SphereCollider>(kBodyRadius)->SetTrigger(true);
        p->transMove = root->transform();
        p->maskCheckMove = mask;
        p->speed = 6;
        p->speedSnow = 1;
        pw::GameObject* body = w.Create("Body", root->transform());
        p->transRotate = body->transform();
        pw::GameObject* probe = w.Create("posCheckMove", body->transform());
        probe->transform()->SetLocalPosition({0, kProbeHeight, kProbeAhead});
        p->posCheckMove = probe->transform();
        pw::GameObject* snow = w.Create("objSnow", body->transform());
        snow->AddComponent<BallDistance>();
        pw::GameObject* spin = w.Create("objSnowRotate", snow->transform());
        pw::GameObject* model = w.Create("snowModel", spin->transform());
        model->SetTag("SnowBall");
        model->AddComponent<SnowBall>()->roller = p;
        model->AddComponent<pw::SphereCollider>(0.5f)->SetTrigger(true);
        p->objSnow = snow->transform();
        p->objSnowRotate = spin->transform();
        p->snowModel = model->transform();
        snow->transform()->SetLocalScale({0, 0, 0});
        snow->SetActive(false);
        p->animStage = CharacterStage::Idle;
        p->curSpeed = p->speed;
    }

    // A trigger volume with a tag, centred at `at`.
    pw::GameObject* Zone(const char* tag, pw::Vec3 at, pw::Vec3 size) {
        pw::GameObject* z = world.Create(tag);
        z->SetTag(tag);
        z->transform()->SetPosition(at);
        z->AddComponent<pw::BoxCollider>(size)->SetTrigger(true);
        return z;
    }

    static void GiveBall(CharacterBase* c, float size) {
        c->objSnow->gameObject()->SetActive(true);
        c->objSnow->SetLocalScale({size, size, size});
    }

    TestWorld& world;
    ConnectorManager* connectors = nullptr;
    GameManager* match = nullptr;
};

}  // namespace pwtest
