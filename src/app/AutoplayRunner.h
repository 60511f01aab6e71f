#pragma once
// Plays matches with the built-in bot: from the loading scene it loads "Main", starts each match
// as the home panel's start button does, hands the player's racer to the bot, and prints one
// JSON line per match when it ends (MatchRecord): {"level":3,"winner":0,"time":47.25,"coins":120,
// "knockdowns":2,...}, with where the coins came from, what the player met and the ads that opened.
// The end panel reloads "Main" after a match (a won level advanced, a lost one replayed); when
// no end panel takes the match over, the runner does the same itself. Like a person it closes
// the how-to-play card and the rating prompt, and takes the skin offer after a win (declining it
// when no rewarded advertisement is ready). A racer that makes no progress for 20 s is reported
// as stuck. It outlives scene loads.
#include <array>
#include <functional>
#include <string>

#include "app/CourseTally.h"
#include "app/MatchRecord.h"
#include "app/ProgressWatch.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class CharacterBase;
class HowToPlayPopup;
class Rate;

namespace pelliwick {

class AutoplayRunner : public pw::Component {
public:
    static constexpr float kTakeOverWait = 8.0f;  // game seconds an end panel gets to reload
    static constexpr float kReadCard = 1.0f;      // seconds the bot looks at a card before closing it
    static constexpr float kAdPatience = 5.0f;    // seconds a claimed skin's advertisement gets to open
    static constexpr float kLookEvery = 0.25f;    // seconds between two looks for a popup
    static constexpr float kMatchLimit = 600.0f;  // a match still running then is given up (winner -1)
    static constexpr float kBlockedAfter = 60.0f;  // seconds with no match to play before giving up

    int matches = 0;  // matches to play; 0 plays on without end
    std::function<void(const std::string&)> print;
    // Where stuck racers are reported; the log's warnings when left empty.
    std::function<void(const std::string&)> warn;
    bool quitWhenDone = true;
    // The kind of full-screen ad on screen (MatchRecord::Ad as a number), or -1; no ads are
    // counted when left empty.
    std::function<int()> adOnScreen;

    void Start() override;
    void Update() override;
    int played() const { return played_; }
    // The run could not go on: no match came to play for kBlockedAfter seconds (the loading
    // screen waiting for a network that an --offline run never has, say). The bot said why
    // and stopped; the run ends with a failure.
    bool blocked() const { return blocked_; }
    int stuckReports() const { return progress_.stuckReports(); }


private:
    enum class State { Boot, WaitSetup, Playing, AfterEnd, Done };
    void Begin(GameManager& match);
    void PressStart(GameManager& match);
    void Watch(GameManager& match);
    void Finish(GameManager& match, int winner);
    void ReloadMain(bool won);
    void ClosePopups();
    void AnswerSkinOffer();
    bool OfferOpen() const;
    void CheckBlocked();

    State state_ = State::Boot;
    pw::Ref<GameManager> match_;
    int played_ = 0;
    int coinsAtStart_ = 0;
    MatchRecord record_;
    CourseTally tally_;
    int adShown_ = -1;  // the ad on screen at the last look
    void CountAds();
    // What knocked the player down, over the whole run.
    using Cause = MatchRecord::Cause;
    static Cause CauseOf(pw::Transform* hitter);
    void ReportCauses() const;
    std::array<int, size_t(Cause::Count)> causes_{};
    int animalsHit_ = 0;  // small animals the player's ball knocked over, over the whole run
    bool wasDown_ = false;
    bool ended_ = false;
    int winner_ = -1;
    float afterEnd_ = 0;
    float waiting_ = 0;  // seconds in Boot or WaitSetup
    bool blocked_ = false;
    float cardShown_ = 0;
    float lookIn_ = 0;
    pw::Ref<HowToPlayPopup> card_;
    pw::Ref<Rate> rate_;
    float offerShown_ = 0;
    bool offerTaken_ = false;
    float takenAt_ = 0;
    ProgressWatch progress_;
};

}  // namespace pelliwick
