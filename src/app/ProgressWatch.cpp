/*
 * Keeps the last progress of each racer, indexed by idCharacter, and adds up the time since then.
 * Update passes the racers to Watch, which either restarts a racer's clock or lets it run until it
 * reports the racer as stuck.
 */
#include "app/ProgressWatch.h"

#include <algorithm>
#include <cstdio>

#include "bridges/SnowBridge.h"
#include "course/ConnectorManager.h"
#include "engine/core/Transform.h"
#include "match/GameManager.h"
#include "racers/CharacterBase.h"
#include "racers/PlayerController.h"

namespace pelliwick {

namespace {

// Gives 0 when there is no connector manager or the racer's connector on its present stage is not
// a SnowBridge.
float OwnDeck(const CharacterBase& c) {
    ConnectorManager* connectors = ConnectorManager::instance.Get();
    auto* bridge = connectors ? dynamic_cast<SnowBridge*>(connectors->GetConnector(c.curStage, c.idCharacter)) : nullptr;
    return bridge ? bridge->curScale : 0.0f;
}

}  // namespace

// Clears the racers but not reports_, which goes on counting.
void ProgressWatch::Reset() { racers_ = {}; }

void ProgressWatch::Update(const GameManager& match, float dt) {
    if (!match.isGamePlaying) return;
    // The list leaves out racers that lie knocked down: the player is watched on its own.
    if (const PlayerController* player = match.player.Get()) Watch(match, *player, dt);
    // Skipping id 0 keeps the player from being watched twice in a frame, which would add dt
    // twice.
    for (const pw::Ref<CharacterBase>& ref : match.listAllPlayer)
        if (const CharacterBase* c = ref.Get(); c && c->idCharacter != 0) Watch(match, *c, dt);
}

void ProgressWatch::Watch(const GameManager& match, const CharacterBase& c, float dt) {
    if (c.idCharacter < 0 || c.idCharacter >= kMaxRacers || c.isRaceOver) return;
    Racer& r = racers_[size_t(c.idCharacter)];
    const pw::Vec3 at = c.transform()->position();
    const float deck = OwnDeck(c);
    const float ball = c.BallSize();
    // The stored values change only when a threshold is passed, so slow progress adds up over
    // frames and still counts.
    const bool moved = c.curStage != r.stage || at.z > r.bestZ + kGain || deck > r.deck + kDeckGain ||
                       ball > r.ball + kBallGain;
    if (moved) {
        if (c.curStage != r.stage) {
            // z and ball size start afresh on a new stage, so old bests cannot hide new progress.
            r.bestZ = at.z;
            r.ball = 0;
        }
        r.ball = std::max(r.ball, ball);
        r.stage = c.curStage;
        r.bestZ = std::max(r.bestZ, at.z);
        r.deck = deck;
        r.idle = 0;
        r.reported = false;
        return;
    }
    r.idle += dt;
    if (r.idle < kStuckAfter || r.reported) return;
    // One report per standstill; the next progress clears the flag.
    r.reported = true;
    ++reports_;
    if (!report) return;
    char text[200];
    std::snprintf(text, sizeof text,
                  "[autoplay] level %d: racer %d made no progress for %.0f s on island %d at (%.1f, %.1f), stage %d",
                  match.level + 1, c.idCharacter, double(kStuckAfter), c.curStage, double(at.x), double(at.z),
                  int(c.animStage));
    report(text);
}

}  // namespace pelliwick
