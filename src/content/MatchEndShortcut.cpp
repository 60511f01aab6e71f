/*
 * Runs one coroutine that waits until the match controller reports its setup done, starts play,
 * pauses for kPlayBefore and then ends the match through SetEndGame.
 */
#include "content/MatchEndShortcut.h"

#include "core/Yielders.h"
#include "match/GameManager.h"
#include "racers/PlayerController.h"

namespace content {

void MatchEndShortcut::Start() { StartCoroutine(EndSequence()); }

pw::Sequence MatchEndShortcut::EndSequence() {
    co_await pw::WaitUntil([] { return GameManager::instance && GameManager::instance->isSetupDone; });
    GameManager::instance->StartGame();
    co_await Yielders::Get(kPlayBefore);
    GameManager* gm = GameManager::instance.Get();
    // The controller is fetched again after the pause, and a match that is gone or already over is
    // left alone.
    if (!gm || !gm->isGamePlaying) co_return;
    if (playerWins) {
        gm->isGamePlaying = false;  // as the finish run does, with its reward
        gm->SetEndGame(0, gm->player.Get(), kRewardScore * CharacterBase::kCoinsPerPoint);
    } else if (gm->listAllPlayer.size() > 1) {
        CharacterBase* winner = gm->listAllPlayer[1].Get();
        if (winner) gm->SetEndGame(winner->idCharacter, winner);
    }
}

}  // namespace content
