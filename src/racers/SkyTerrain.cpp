#include "racers/SkyTerrain.h"

#include "match/state/MatchState.h"
#include "platform/Random.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

void SkyTerrain::OnEnable() {
    SetSky();
    StartCoroutine(ie_Water());
}

// The fog takes the sky's horizon, so the far end of the course fades into the sky.
void SkyTerrain::SetSky() {
    if (skybox_material.empty()) return;
    const pw::SkyMaterial& sky = skybox_material[size_t(pw::Random::Int(0, int(skybox_material.size()) - 1))];
    pw::RenderSettings& settings = pw::RenderWorld::Instance().settings;
    settings.sky = sky;
    settings.fogColor = sky.horizon;
}

pw::Sequence SkyTerrain::ie_Water() {
    co_await pw::NextFrame{};  // the scene's match controller has woken by now
    if (!MatchState::ins) co_return;
    co_await pw::WaitUntil([] { return !MatchState::ins || MatchState::ins->isSetupDone; });
    const MatchState* match = MatchState::ins.Get();
    if (!match || !objWater) co_return;
    const int level = match->level;
    objWater->SetActive(level == kWaterLevel || ShowsWater(level, pw::Random::Int(0, 99)));
}
