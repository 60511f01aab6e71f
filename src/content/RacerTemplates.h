#pragma once
// The racers of the game scene: the player's racer and the computer racers, each a body
// trigger tagged "Player" with a solid body and a rigid body, the turning body with its model,
// the ball hierarchy with its "SnowBall" trigger, the name label, the snow trail, the emoji
// display, the snow-hit points and the camera anchor.
#include "engine/core/GameObject.h"

class CharacterBase;

namespace content {

struct CourseData;
struct RacerTuning;

enum class RacerKind { Player, Computer };

constexpr const char* kPlayerRacer = "Racer_Player";
constexpr const char* kComputerRacer = "Racer_Computer";
constexpr const char* kBoosterFx = "BoosterFx";
// Object names the racer classes and effects look up inside a racer.
constexpr const char* kBoosterGlobal = "fx_Booster_Global";
constexpr const char* kBoosterLocal = "fx_Booster_Local";
constexpr const char* kCheckMove = "posCheckMove";
constexpr const char* kSnowHitRoot = "SnowHitRoot";
constexpr const char* kSnowHitNeo = "SnowHitNeo";

constexpr float kBallRadius = 0.2f;  // ball radius at scale 1

// The racer component of each kind: the one place the racer classes plug in.
CharacterBase* AddRacerComponent(pw::GameObject* racer, RacerKind kind);
// Puts a character model (a skin copy) on a racer and points the racer's model fields at it:
// animator, event receiver, body renderer and the emoji display's head point.
void DressRacer(CharacterBase& racer, pw::GameObject* model);

// The racers' speeds and snow rates come from the tuning.
void RegisterRacerTemplates(pw::Runtime& rt, const CourseData& data);

}  // namespace content
