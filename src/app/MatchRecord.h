#pragma once
// What the bot saw in one match, printed as one JSON line. The first five members are the
// match's result; the rest say where the coins came from, what knocked the player down, what
// the player met on the course and which full-screen ads opened since the previous line, so
// a balance report can be drawn from the lines alone.
#include <array>
#include <string>

namespace pelliwick {

struct MatchRecord {
    // What knocked the player down.
    enum class Cause { Racer, AnimalBoss, SmallAnimal, RainbowBoss, Doll, Snowball, Count };
    // What the player met: reached the point of the course where it stands.
    enum class Met { AnimalBoss, SmallAnimal, RainbowBoss, DollStage, AdsPoint, Trap, Booster, Count };
    // Full-screen ads that opened.
    enum class Ad { Interstitial, Rewarded, AppOpen, Count };

    int level = 0;  // from 1
    int winner = -1;
    float time = 0;
    int coins = 0;
    int knockdowns = 0;
    int coinsFinish = 0;  // paid for the ball's run down the scoring track
    int islands = 0;
    int reached = 0;  // islands the player stood on
    std::array<int, size_t(Cause::Count)> knockedBy{};
    std::array<int, size_t(Met::Count)> met{};
    std::array<int, size_t(Ad::Count)> ads{};

    // Coins from everything but the finish (coins picked up on the course).
    int coinsPickup() const { return coins - coinsFinish; }
    std::string Line() const;

    static const char* Name(Cause cause);
    static const char* Name(Met met);
    static const char* Name(Ad ad);
};

}  // namespace pelliwick
