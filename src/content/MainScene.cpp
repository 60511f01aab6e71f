#include "content/MainScene.h"

#include <algorithm>

#include "content/BridgeTemplates.h"
#include "content/CourseData.h"
#include "content/EmojiArt.h"
#include "content/EndOfMatch.h"
#include "content/GameLayers.h"
#include "content/IslandTemplates.h"
#include "content/LaneLook.h"
#include "content/MatchTemplates.h"
#include "content/RacerTemplates.h"
#include "content/SkinModels.h"
#include "content/SnowHits.h"
#include "content/Snowman.h"
#include "content/TouchAndPopups.h"
#include "content/WorldDressing.h"
#include "core/ComfortSettings.h"
#include "core/DataManager.h"
#include "course/ConnectorManager.h"
#include "course/MapManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/WaterSurface.h"
#include "match/GameManager.h"
#include "match/state/GameConfig.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"

namespace content {

namespace {

using pw::Color;

constexpr pw::Vec3 kSnowmanSpot{-6.2f, 0, -2.6f};

void BuildWorld(pw::Runtime& rt) {
    pw::RenderSettings& rs = pw::RenderWorld::Current().settings;
    rs = pw::RenderSettings{};
    rs.sky.top = Color::FromBytes(70, 140, 225);
    rs.sky.horizon = Color::FromBytes(200, 228, 250);
    rs.sky.bottom = Color::FromBytes(225, 238, 250);
    rs.fogStart = 70;
    rs.fogEnd = 190;
    rs.shadowDistance = 60;

    pw::GameObject* sun = rt.CreateObject("Directional Light");
    sun->transform()->SetEulerAngles({52, -28, 0});
    sun->AddComponent<pw::Light>();

    pw::GameObject* water = rt.CreateObject("Water");
    water->transform()->SetPosition({0, -0.9f, 0});
    water->AddComponent<pw::WaterSurface>();
    BuildSky(rt, water);
}

void SetupBuilder(pw::Runtime& rt, MapManager* m, ConnectorManager* connectors, int racers) {
    m->bridgeData = BridgeTemplates(rt);
    m->objEndgame = rt.templates().Find(kEndIsland);
    m->objArrow = rt.templates().Find(kArrow);
    m->numPlayer = racers;
    for (int id = 0; id < racers; ++id) m->listMaterial.push_back(pw::Material::Racer(id));
    m->connectorManager = connectors;
}

// The panels live on the app's canvas, a layer above the match: these hooks reach them.
void WirePanels(GameManager* gm) {
    pw::Ref<GameManager> self = gm;
    gm->isCanvasReady = [] { return bool(CanvasManager::instance); };
    gm->onShowRate = [] {
        if (CanvasManager::instance) CanvasManager::instance->ShowRate();
    };
    gm->onMatchStart.Subscribe([] {
        if (!CanvasManager::instance) return;
        CanvasManager::instance->ShowPanel(PanelKind::InGame);
        CanvasManager::instance->HidePanel(PanelKind::Home);
    });
    // The end panel sets itself up from the same event once it exists.
    gm->onMatchEnd.Subscribe([](int, CharacterBase*) {
        if (CanvasManager::instance) CanvasManager::instance->HidePanel(PanelKind::InGame);
    });
    if (CanvasManager::instance) CanvasManager::instance->levelIndex = [self] { return self ? self->level : 0; };
    WireEndOfMatch(gm);
}

// Start places on the first island: the player in the middle, the computer racers beside it.
constexpr float kStartZ = 0;
constexpr float kComputerX[] = {-3.2f, 3.2f, 6.4f};  // the snowman stands behind the left side

// The player wears its chosen skin from the first frame.
void DressPlayer(pw::Runtime& rt, PlayerController* player) {
    int skin = DataManager::instance ? int(DataManager::instance->playerData.skinUsed) : 0;
    if (skin == 0 || !player->anim) return;
    pw::GameObject* old = player->anim->gameObject();
    if (pw::GameObject* model = rt.templates().Instantiate(SkinName(skin), old->transform()->parent())) {
        pw::Object::DestroyImmediate(old);
        DressRacer(*player, model);
    }
}

// The racers of the match, registered with the match controller (the player first).
PlayerController* PlaceRacers(pw::Runtime& rt, GameManager* gm, int racers) {
    pw::GameObject* go = rt.templates().Instantiate(kPlayerRacer);
    go->transform()->SetPosition({0, 0, kStartZ});
    auto* player = go->GetComponent<PlayerController>();
    player->maskCheckMove = kPlayerGroundMask;  // island ground and the player's own decks
    DressPlayer(rt, player);
    gm->player = player;
    gm->listAllPlayer.emplace_back(player);
    for (int id = 1; id < racers; ++id) {
        pw::GameObject* racer = rt.templates().Instantiate(kComputerRacer);
        racer->name = "Racer_" + std::to_string(id);
        racer->transform()->SetPosition({kComputerX[id - 1], 0, kStartZ});
        auto* c = racer->GetComponent<CharacterBase>();
        // A computer racer takes its id and colour again when it joins the match.
        c->idCharacter = id;
        if (pw::MeshRenderer* body = c->mesh.Get()) body->material = pw::Material::Racer(id);
        gm->listAllPlayer.emplace_back(c);
    }
    return player;
}

}  // namespace

void RegisterMatchContent(pw::Runtime& rt, const CourseData& data) {
    DefineTagsAndLayers(rt);
    RegisterIslandTemplates(rt);
    RegisterMatchTemplates(rt, data);  // the ray car before the bridges that drop it
    RegisterRacerTemplates(rt, data);
    RegisterBridgeTemplates(rt, data);
    RegisterSnowHitTemplate(rt);
}

void BuildMainScene(pw::Runtime& rt, const CourseData& data, int& startLevel) {
    BuildWorld(rt);
    ApplyColorBlindLook(ComfortSettings::ColorBlind());
    pw::TemplateRegistry& t = rt.templates();
    const int racers = data.racers;

    auto* config = rt.CreateObject("GameConfig")->AddComponent<GameConfig>();
    for (int i = 0; i < kIslandTemplates; ++i) config->objIsland.push_back(t.Find(IslandName(i)));
    config->animalRegister = AnimalCatalogue(rt, data);

    auto* connectors = rt.CreateObject("ConnectorManager")->AddComponent<ConnectorManager>();
    auto* generator = rt.CreateObject("MapGen")->AddComponent<MapManager>();
    SetupBuilder(rt, generator, connectors, racers);
    pw::GameObject* mapParent = rt.CreateObject("MapParent");

    auto* gm = rt.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->fx_firework = t.Find(kFirework);
    gm->fx_SnowBreak = t.Find(kSnowBreak);
    gm->fx_Smoke = t.Find(kSmoke);
    gm->objCoin = t.Find(kCoin);
    gm->humanName = data.names;
    gm->mapParent = mapParent->transform();
    gm->mapGen = generator;
    for (int n = 0; n < int(data.courses.size()); ++n) gm->listMap.push_back(t.Find(PreparedCourseName(n)));
    if (startLevel >= 0) gm->levelOverride = startLevel;
    startLevel = -1;
    WirePanels(gm);
    BuildEmojiCatalogue(rt);
    PlayerController* player = PlaceRacers(rt, gm, racers);
    MarkPlayerLane(rt, player);

    BuildCameraRig(rt, player->transform());
    // The cheering snowman greets the racers in a corner of the start island, behind the start.
    Snowman::Build(rt, kSnowmanSpot);
    BuildSkinPreview(rt);
    BuildSceneTouchHandler(rt);
}

}  // namespace content
