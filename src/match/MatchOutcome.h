#pragma once
// What a finished match leaves behind, in one place: the coins its finish run earned, the next
// level stored after a win, the result's analytics and the interstitial that follows it. The
// finish run hands over its coins as it ends the match; the end panel and the in-match panel
// call the rest at their moments, around what they show.
#include <functional>

class GameManager;

class MatchOutcome {
public:
    using Next = std::function<void()>;

    // The finish run's reward, added to the balance (and saved) before the end is announced.
    static void PayCoins(int coins);
    // The player won `match`: the level advances and is stored, the interstitial is asked for,
    // `next` puts up what follows (the skin offer or the reload), and the win is logged last.
    static void PlayerWon(GameManager& match, const Next& next);
    // A computer racer won `match`: the level stays and the loss is logged.
    static void PlayerLost(const GameManager& match);
    // The player left the match from the in-match panel: the interstitial is asked for, `next`
    // takes the player home, and the quit is logged when there is a match to name.
    static void PlayerQuit(const GameManager* match, const Next& next);
    // The interstitial between two matches (after the winner's pose, before the replay).
    static void AskInterstitial();
    // The 0-based level the next match plays: the stored "Level". Before a match controller
    // sets its own, this is the level the ads report.
    static int LevelToPlay();
};
