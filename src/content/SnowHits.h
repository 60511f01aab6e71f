#pragma once
// The snow puff a big rolling ball throws up ("SnowHit"), and the snow-hit points a racer
// template needs: a point on the ball's surface and the SnowHitManager wired to its ball.
namespace pw {
class Runtime;
}
class CharacterBase;
class SnowHitManager;

namespace content {

constexpr const char* kSnowHit = "SnowHit";

void RegisterSnowHitTemplate(pw::Runtime& rt);
// Call once the racer's ball hierarchy (objSnow, objSnowRotate, snowModel) is set; the ball's
// model is a unit sphere of radius 0.5 before the holder's scale.
SnowHitManager* AttachSnowHits(pw::Runtime& rt, CharacterBase& racer);

}  // namespace content
