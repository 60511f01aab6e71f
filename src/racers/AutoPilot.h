#pragma once
// The built-in bot: plays the player's racer through the joystick alone, as a person would. It
// rolls snow by running between the island's way points until its ball can pay for what is left
// of its own bridge, lines up with that bridge and pushes onto it, builds it, walks back for more
// snow when the ball breaks halfway, and runs on to the finish once no bridge is left. Transport
// bridges lie on its way forward and take it across by themselves. It steers with a finger on
// the floating joystick, so keys, a gamepad or a mouse in the window do not fight it. A boss that
// chases racers (an animal boss or the rainbow boss) is kited round the island's way points until
// the way to the bridge is clear or the bot can be there first, and after a knock-down by one the
// bot first runs clear of it. Small animals it sidesteps only when its body, not its ball, would
// meet them.
#include <vector>

#include "engine/Math.h"
#include "engine/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimalBody;
class IslandManager;
class PlayerController;
class SnowBridge;

class AutoPilot : public pw::Component {
public:
    enum class Plan { Wait, RollSnow, ToBridge, Build, BackForSnow, ToFinish };

    static constexpr float kSnowMargin = 0.8f;    // ball kept over what the bridge still costs
    static constexpr float kMaxBallShare = 0.9f;  // of the largest ball: never waits for more
    static constexpr float kLineUpBack = 1.2f;    // the lining-up point, this far before the bridge
    static constexpr float kLineUpSlack = 0.3f;
    static constexpr float kReach = 1.0f;         // a way point counts as reached this close
    static constexpr float kStuckTime = 1.5f;     // no progress for this long: try elsewhere
    static constexpr int kFinger = 7;             // the bot's finger id
    static constexpr float kThumbHeight = 0.22f;  // of the screen height, from the bottom
    static constexpr float kThumbReach = 1.2f;    // of the stick's radius
    // Dodging: a computer racer whose ball would knock the bot down is noticed this close
    // (counted from the edge of its ball), and looked for again this often (a reaction time).
    static constexpr float kNotice = 3.0f;
    static constexpr float kLookEvery = 0.25f;
    static constexpr int kRefindEvery = 4;       // looks between two searches for animals
    static constexpr float kBraveTime = 4.0f;    // animals ignored when one blocks the way for good
    static constexpr float kAnimalReach = 1.6f;  // an animal's body, from its centre, when it has no box
    // Back on its feet after a knock-down, it first runs clear of the animals close by, sideways
    // towards where it was going rather than back through them.
    static constexpr float kFleeTime = 2.0f;
    static constexpr float kFleeRange = 6.0f;  // from the edge of the animal's body
    // Rolling snow with a chasing animal this close, it picks way points away from the animal
    // whose leg does not pass nearer to its body than kLegClear.
    static constexpr float kChaseWatch = 11.0f;
    static constexpr float kLegClear = 1.5f;
    static constexpr float kMaxKite = 15.0f;    // per island: then it heads for its bridge regardless
    static constexpr float kSwitchGain = 1.0f;  // a better way point by this much is worth a turn
    // Heading for its bridge past a chaser, it must be there this many seconds before the chaser.
    static constexpr float kRaceMargin = 0.6f;
    static constexpr float kChaserSpeed = 4.0f;  // when the chaser has no steering agent
    static constexpr float kTrapRadius = 1.0f;   // a trap's reach, from its centre
    static constexpr float kTrapClear = 0.9f;    // kept between the racer's body and a trap's reach
    static constexpr float kTrapLook = 4.0f;     // traps this far ahead are steered round

    // The racer it plays; the match's player when left empty.
    pw::Ref<PlayerController> player;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    Plan plan() const { return plan_; }
    // Where its thumb pushes the stick, on the ground (x right, z ahead, length 1); zero while
    // the thumb is up.
    pw::Vec3 heading() const { return heading_; }
    // True when a chaser at `beast` (running at `chaser`) would catch a racer running from `at`
    // to `to` at `speed` with a ball of radius `ball` before it got there.
    static bool CutsOff(const pw::Vec3& at, const pw::Vec3& to, float speed, const pw::Vec3& beast, float chaser,
                        float ball);

private:
    PlayerController* Racer() const;
    void Release();
    void Push(pw::Vec3 towards);
    void OnBridge(PlayerController& p, SnowBridge* bridge);
    void OnIsland(PlayerController& p, SnowBridge& bridge);
    void RollSnow(PlayerController& p);
    void RunToFinish(PlayerController& p);
    bool BallIsEnough(const PlayerController& p, const SnowBridge& bridge) const;
    void WatchProgress(const pw::Vec3& at);
    void WatchApproach(float distance);
    // True once `distance` has not shrunk for a while (the record is kept in the two values).
    bool NoCloser(float distance, float& closest, float& noCloser) const;
    // Heads for `to`, turned away from any ball it has seen coming.
    void SteerTo(const PlayerController& p, const pw::Vec3& to);
    void LookForThreats(const PlayerController& p);
    void AddDodge(const pw::Vec3& body, const pw::Vec3& own, float ownRadius, const pw::Vec3& threat, float radius,
                  const pw::Vec3& heading);
    void FindAnimals(int stage);
    // The direction away from the nearest live animal and the gap to its body; false when none.
    // `speed`, when given, takes its chasing speed.
    bool NearestAnimal(const pw::Vec3& body, pw::Vec3& away, float& gap, float* speed = nullptr) const;
    // `want` bent round any trap of its island that lies on the way ahead.
    pw::Vec3 AroundTraps(const PlayerController& p, const pw::Vec3& want) const;
    // `want` with any part that leads back into the nearest animal turned away from it.
    pw::Vec3 Flee(const PlayerController& p, const pw::Vec3& want) const;
    // True when a chasing animal is close to its way to the bridge and would get there in time.
    bool ChaserOnWay(const PlayerController& p, const SnowBridge& bridge) const;
    // The way point to run to with a chasing animal near; -1 to keep the one it has.
    int SafeWayPoint(const PlayerController& p, const IslandManager& island) const;

    Plan plan_ = Plan::Wait;
    int wayPoint_ = 0;
    int island_ = -1;
    pw::Vec3 lastAt_{};
    float still_ = 0;
    bool stuck_ = false;
    bool detour_ = false;
    bool fingerDown_ = false;
    pw::Vec2 base_;
    pw::Vec3 heading_{};
    pw::Vec3 dodge_{};
    std::vector<pw::Ref<AnimalBody>> animals_;  // the animals' bodies on the bot's island
    std::vector<AnimalBody*> found_;            // scratch for the search
    int looks_ = 0;
    float lookIn_ = 0;
    float brave_ = 0;
    float flee_ = 0;
    float kited_ = 0;
    float deckAt_ = 0;
    float deckStill_ = 0;
    bool backOff_ = false;
    bool wasDown_ = false;
    int detours_ = 0;
    float closest_ = 1e9f;
    float noCloser_ = 0;
    float pointClosest_ = 1e9f;
    float pointNoCloser_ = 0;
};
