#pragma once
// The match controller of the game scene: reads the saved level, has the course built, waits
// for the screens and the course, then holds the match ready until start, counts the play time
// and ends the match. The state the actors read is its base, MatchState.
// Calls to the screens go through the hooks, which the screens' side sets.
#include <functional>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "match/state/MatchState.h"

namespace pw {
struct Template;
class Transform;
}  // namespace pw
class CharacterBase;
class MapManager;

class GameManager : public MatchState {
public:
    static inline pw::Ref<GameManager> instance;

    pw::Ref<pw::Transform> mapParent;
    std::vector<const pw::Template*> listMap;  // the prepared courses
    pw::Ref<MapManager> mapGen;

    // Plays this 0-based level instead of the stored one (a developer's start level); the
    // stored level is not touched.
    std::optional<int> levelOverride;

    // --- The screens' side (a layer above: they set these and subscribe) ---
    // True once the panel registry exists; unset means there is none to wait for.
    std::function<bool()> isCanvasReady;
    std::function<void()> onShowRate;  // the one-time rating prompt
    // Raised first thing in StartGame: open the in-match panel, hide the home panel.
    pw::Event<> onMatchStart;
    // Raised by SetEndGame with the winner's id (0 the player) and racer: hide the in-match
    // panel, set the end panel up.
    pw::Event<int, CharacterBase*> onMatchEnd;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void StartGame();
    std::optional<int> PlayerStage() const override;
    bool PlayerAtEnd() const override;
    void SetEndGame(int id, CharacterBase* character) override;
    // The player's finish run ends the match with its reward: the coins are paid first.
    void SetEndGame(int id, CharacterBase* character, int coinsWon) override;
    void TestEndgame();

    pw::Sequence StartSequence();

protected:
    void SetupCoin(pw::GameObject& coin, int value) override;

private:
    // Made before the race starts: copies of the effects it shows again and again, coins for the
    // largest drop and then some, and spare blocks for the timed sequences and the physics
    // engine (a coin drop makes hundreds of tiny pair records at once, and the smallest blocks,
    // the pair tables of two snowballs' shapes touching, go fastest; large blocks are rare).
    static constexpr int kPrewarmSnowBreaks = 6, kPrewarmSmoke = 6, kPrewarmCoins = 64;
    static constexpr size_t kSmallestBlock = 32, kSpareSmallestBlocks = 2048;
    static constexpr size_t kTinyBlock = 128, kSpareTinyBlocks = 1024;
    static constexpr size_t kSmallBlock = 1024, kSpareSmallBlocks = 256;
    static constexpr size_t kMediumBlock = 4096, kSpareMediumBlocks = 16, kSpareLargeBlocks = 8;

    void BuildCourse();
    void PrewarmForRace();
    void PlacePreparedCourse();
    bool IsReady() const;
};
