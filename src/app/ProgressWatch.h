#pragma once
// Watches every racer of a running match for progress: reaching another island, a longer deck
// on its own bridge, ground gained along the course, or a bigger ball than it has yet had on
// this island. A racer that makes none for
// kStuckAfter seconds of game time is stuck — a fault in the game or the bot, never a
// strategy — and is reported once until it moves on again.
#include <array>
#include <functional>
#include <string>

class GameManager;
class CharacterBase;

namespace pelliwick {

class ProgressWatch {
public:
    static constexpr float kStuckAfter = 20.0f;
    static constexpr float kGain = 0.5f;       // along the course, beyond the furthest point
    static constexpr float kDeckGain = 0.05f;  // of its own deck
    static constexpr float kBallGain = 0.5f;   // of its biggest ball on the island
    static constexpr int kMaxRacers = 8;

    std::function<void(const std::string&)> report;

    void Reset();
    // One frame of the running match, `dt` game seconds long.
    void Update(const GameManager& match, float dt);
    int stuckReports() const { return reports_; }

private:
    struct Racer {
        int stage = -1;
        float bestZ = 0;
        float deck = 0;
        float ball = 0;
        float idle = 0;
        bool reported = false;
    };
    void Watch(const GameManager& match, const CharacterBase& c, float dt);

    std::array<Racer, kMaxRacers> racers_{};
    int reports_ = 0;
};

}  // namespace pelliwick
