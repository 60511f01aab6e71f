#include "content/MainScene.h"

#include <algorithm>

#include "content/BridgeTemplates.h"
#include "content/CourseData.h"
#include "content/GameLayers.h"
#include "content/IslandTemplates.h"
#include "content/MatchTemplates.h"
#include "content/TouchAndPopups.h"
#include "course/ConnectorManager.h"
#include "course/MapManager.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/WaterSurface.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"

namespace content {

namespace {

using pw::Color;

int Racers(const CourseData& data) { return std::clamp(data.racers, 3, 4); }

void BuildWorld(pw::Runtime& rt) {
    pw::RenderSettings& rs = pw::RenderWorld::Instance().settings;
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
}

// The rig stands where the player starts; the camera looks down the course from behind it.
void BuildCameraRig(pw::Runtime& rt, pw::Transform* target) {
    pw::GameObject* rig = rt.CreateObject("CameraRig");
    rig->transform()->SetPosition(target->position());
    pw::GameObject* cam = rt.CreateObject("Main Camera", rig->transform());
    cam->SetTag("MainCamera");
    cam->transform()->SetLocalPosition({0, kCameraHeight, -kCameraBack});
    cam->transform()->SetLocalEulerAngles({kCameraPitch, 0, 0});
    auto* camera = cam->AddComponent<pw::Camera>();
    camera->fieldOfView = kCameraFov;
    camera->farClipPlane = 400;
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
    gm->isCanvasReady = [] { return bool(CanvasManager::ins); };
    gm->onShowRate = [] {
        if (CanvasManager::ins) CanvasManager::ins->ShowRate();
    };
    gm->onOpenInGame = [] {
        if (CanvasManager::ins) CanvasManager::ins->ShowPanel(PanelKind::InGame);
    };
    gm->onHideHome = [] {
        if (CanvasManager::ins) CanvasManager::ins->HidePanel(PanelKind::Home);
    };
    gm->onHideInGame = [] {
        if (CanvasManager::ins) CanvasManager::ins->HidePanel(PanelKind::InGame);
    };
    if (CanvasManager::ins) CanvasManager::ins->levelIndex = [self] { return self ? self->level : 0; };
}

}  // namespace

void RegisterMatchContent(pw::Runtime& rt, const CourseData& data) {
    DefineTagsAndLayers(rt);
    RegisterIslandTemplates(rt);
    RegisterMatchTemplates(rt, data);  // the ray car before the bridges that drop it
    RegisterBridgeTemplates(rt, data);
}

void BuildMainScene(pw::Runtime& rt, const CourseData& data, int& startLevel) {
    BuildWorld(rt);
    pw::TemplateRegistry& t = rt.templates();
    const int racers = Racers(data);

    auto* config = rt.CreateObject("GameConfig")->AddComponent<GameConfig>();
    for (int i = 0; i < kIslandTemplates; ++i) config->objIsland.push_back(t.Find(IslandName(i)));
    config->animalRegister = AnimalCatalogue(rt, data);

    auto* connectors = rt.CreateObject("ConnectorManager")->AddComponent<ConnectorManager>();
    auto* generator = rt.CreateObject("MapGen")->AddComponent<MapManager>();
    SetupBuilder(rt, generator, connectors, racers);
    pw::GameObject* mapParent = rt.CreateObject("MapParent");

    pw::GameObject* player = rt.CreateObject("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({0, 0, 0});

    auto* gm = rt.CreateObject("GameManager")->AddComponent<GameManager>();
    gm->fx_firework = t.Find(kFirework);
    gm->fx_SnowBreak = t.Find(kSnowBreak);
    gm->fx_Smoke = t.Find(kSmoke);
    gm->objCoin = t.Find(kCoin);
    gm->humanName = data.names;
    gm->player = player->AddComponent<PlayerController>();
    gm->player->maskCheckMove = kPlayerGroundMask;  // island ground and the player's own decks
    gm->mapParent = mapParent->transform();
    gm->mapGen = generator;
    for (int n = 0; n < int(data.courses.size()); ++n) gm->listMap.push_back(t.Find(PreparedCourseName(n)));
    if (startLevel >= 0) gm->levelOverride = startLevel;
    startLevel = -1;
    WirePanels(gm);

    BuildCameraRig(rt, player->transform());
    BuildSceneTouchHandler(rt);
}

}  // namespace content
