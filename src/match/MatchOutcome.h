#pragma once
// What a finished match leaves behind, in one place: the coins its finish run earned, the next
// level stored after a win, the result's analytics and the interstitial that follows it. The
// match controller pays the coins as the finish run ends the match; the end panel and the
// in-match panel call the rest at their moments, around what they show. It reads only the
// numbers of the match it is handed, so the match controller may use it.
#include <functional>
#include <optional>

class PlayerController;

class MatchOutcome {
public:
    using Next = std::function<void()>;

    // The finish run's reward, added to the balance (and saved) before the end is announced.
    static void PayCoins(int coins);
    // The player won the 0-based `level` after `seconds` of play: `level` advances and is
    // stored, the interstitial is asked for, `next` puts up what follows (the skin offer or the
    // reload), and the win is logged last.
    static void PlayerWon(int& level, float seconds, const Next& next);
    // A computer racer won `level` while the player was on 1-based `island`: the level stays
    // and the loss is logged.
    static void PlayerLost(int level, int island);
    // The player left the match from the in-match panel: the interstitial is asked for, `next`
    // takes the player home, and the quit is logged when there was a match (`level`).
    static void PlayerQuit(std::optional<int> level, int island, const Next& next);
    // The interstitial between two matches (after the winner's pose, before the replay).
    static void AskInterstitial();
    // The 1-based island `player` has reached, for the analytics of a match it did not win.
    static int IslandReached(const PlayerController* player);
    // The 0-based level the next match plays: the stored "Level". Before a match controller
    // sets its own, this is the level the ads report.
    static int LevelToPlay();
};
