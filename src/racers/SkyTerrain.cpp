#include "racers/SkyTerrain.h"

#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "match/state/MatchState.h"

void SkyTerrain::OnEnable() {
    SetSky();
    StartCoroutine(WaterSequence());
}

// The fog takes the sky's horizon, so the far end of the course fades into the sky.
void SkyTerrain::SetSky() {
    if (skybox_material.empty()) return;
    const pw::SkyMaterial& sky = skybox_material[size_t(pw::Random::Int(0, int(skybox_material.size()) - 1))];
    pw::RenderSettings& settings = pw::RenderWorld::Current().settings;
    settings.sky = sky;
    settings.fogColor = sky.horizon;
}

pw::Sequence SkyTerrain::WaterSequence() {
    co_await pw::NextFrame{};  // the scene's match controller has woken by now
    if (!MatchState::instance) co_return;
    co_await pw::WaitUntil([] { return !MatchState::instance || MatchState::instance->isSetupDone; });
    const MatchState* match = MatchState::instance.Get();
    if (!match || !objWater) co_return;
    const int level = match->level;
    objWater->SetActive(level == kWaterLevel || ShowsWater(level, pw::Random::Int(0, 99)));
}
