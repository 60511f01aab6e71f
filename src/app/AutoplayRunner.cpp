/*
 * Plays matches unattended by pressing the buttons a person would, and hands a result line to
 * print as each match finishes. Update first clears popups and the skin offer, counts ads and
 * checks for a stall, then steps a state machine: Boot, WaitSetup, Playing, AfterEnd and back to
 * WaitSetup, until Done. Begin, Watch and Finish fill the shared record_, which also collects ads
 * between matches. match_ remembers the match last begun, so the states can tell a new scene's
 * match from the old one.
 */
#include "app/AutoplayRunner.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "content/HowToPlayPopup.h"
#include "core/DataManager.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "course/MapManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "hazards/Animal.h"
#include "hazards/Doll.h"
#include "hazards/RainbowBoss.h"
#include "hazards/SnowShot.h"
#include "match/GameManager.h"
#include "racers/AutoPilot.h"
#include "racers/PlayerController.h"
#include "racers/ScoreZone.h"
#include "screens/CanvasManager.h"
#include "screens/PanelHome.h"
#include "screens/PanelLoading.h"
#include "screens/PanelUnlockSkin.h"
#include "screens/Rate.h"

namespace pelliwick {

namespace {
// A missing or inactive panel counts as finished, so a scene without a loading screen does not
// hold the bot in Boot.
bool LoadingDone() {
    const PanelLoading* loading = PanelLoading::instance.Get();
    return !loading || !loading->gameObject()->activeInHierarchy() || loading->isLoadingDone;
}
int Coins() { return DataManager::instance ? DataManager::instance->playerData.coinCollected : 0; }
}  // namespace

void AutoplayRunner::Start() {
    // The match count and the run's totals live in this object's fields, so it has to outlast the
    // reloads of "Main".
    if (pw::Runtime* rt = pw::Runtime::Current()) rt->DontDestroyOnLoad(gameObject());
}

void AutoplayRunner::Update() {
    pw::Runtime* rt = pw::Runtime::Current();
    if (!rt) return;
    ClosePopups();
    AnswerSkinOffer();
    CountAds();
    GameManager* match = GameManager::instance.Get();
    // Runs ahead of the switch, so a stall that sets Done stops the state machine in the same
    // frame.
    CheckBlocked();
    switch (state_) {
        case State::Boot:
            // As a person waits: the loading screen loads the progress record and the game
            // scene, then hands over to the home panel (a developer's start level skips it).
            if (rt->ActiveSceneName() == "Main" && LoadingDone()) state_ = State::WaitSetup;
            break;
        case State::WaitSetup:
            // After a reload is requested the old match can still be the current one and still be
            // set up; the comparison keeps it from being begun twice.
            if (match && match->isSetupDone && match != match_.Get()) Begin(*match);
            break;
        case State::Playing:
            if (match && match == match_.Get())
                Watch(*match);
            else
                state_ = State::WaitSetup;  // the scene went away under the match
            break;
        case State::AfterEnd:
            if (!OfferOpen()) afterEnd_ += pw::Time::deltaTime();  // a person answers the offer first
            if (match != match_.Get())
                state_ = State::WaitSetup;  // the end panel reloaded "Main"
            else if (afterEnd_ > kTakeOverWait)
                ReloadMain(winner_ == 0);
            break;
        case State::Done:
            break;
    }
}

// Boot and WaitSetup share one clock, which moving from the first to the second does not reset. It
// runs on unscaled time, so a game with its time scale at zero is still noticed. Playing or
// AfterEnd clears it, giving the next wait the full limit.
void AutoplayRunner::CheckBlocked() {
    if (state_ != State::Boot && state_ != State::WaitSetup) {
        waiting_ = 0;
        return;
    }
    if ((waiting_ += pw::Time::unscaledDeltaTime()) < kBlockedAfter) return;
    blocked_ = true;
    const bool loading = state_ == State::Boot;
    const bool offline = !pw::Services::Device().IsReachable();
    pw::Log::Error(std::string("[autoplay] The bot is blocked: ") +
                   (loading ? "the loading screen has not finished" : "no match was set up to play") + " after " +
                   std::to_string(int(kBlockedAfter)) + " s, with " + std::to_string(played_) + " of " +
                   std::to_string(matches) + " matches played. " +
                   (loading && offline ? "The loading screen waits for the network, which is unreachable (run "
                                         "without --offline)."
                                       : "Look at the log above for what the game is waiting for.") +
                   " Stopping.");
    state_ = State::Done;
    if (quitWhenDone)
        if (pw::Runtime* rt = pw::Runtime::Current()) rt->Quit();
}

void AutoplayRunner::ClosePopups() {
    // As a person glances at the screen now and then: a search of every object each frame
    // would cost more than the rest of the game.
    lookIn_ -= pw::Time::unscaledDeltaTime();
    // Only the search is spaced out; the objects it found are tested for being visible every frame
    // below.
    if (pw::Runtime* rt = pw::Runtime::Current(); rt && lookIn_ <= 0) {
        lookIn_ = kLookEvery;
        card_ = rt->FindObjectOfType<HowToPlayPopup>();
        rate_ = rt->FindObjectOfType<Rate>();
    }
    HowToPlayPopup* card = card_.Get();
    Rate* rate = rate_.Get();
    const bool cardUp = card && card->IsShowed();
    const bool rateUp = rate && rate->gameObject()->activeInHierarchy();
    // The reading time starts over once neither popup is up. It is also cleared before a press, so
    // a popup that stays up is pressed again after another kReadCard seconds. With both up, the
    // card goes first.
    if (!cardUp && !rateUp) {
        cardShown_ = 0;
        return;
    }
    // Read, then "Got it" on the how-to-play card and "Later" on the rating prompt.
    cardShown_ += pw::Time::unscaledDeltaTime();
    if (cardShown_ <= kReadCard) return;
    cardShown_ = 0;
    if (cardUp)
        card->Hide();
    else
        rate->BtnCancel();
}

// Ads are counted as they open, into the line of the match that is running or about to start.
void AutoplayRunner::CountAds() {
    const int shown = adOnScreen ? adOnScreen() : -1;
    // Only a change of reading counts, so an ad that stays up for many frames is one ad: readings
    // -1, 1, 1, -1, 1 add 2 to ads[1].
    if (shown != adShown_ && shown >= 0 && shown < int(MatchRecord::Ad::Count)) ++record_.ads[size_t(shown)];
    adShown_ = shown;
}

bool AutoplayRunner::OfferOpen() const {
    CanvasManager* canvas = CanvasManager::instance.Get();
    PanelUnlockSkin* offer = canvas ? canvas->panelUnlockSkin.Get() : nullptr;
    return offer && offer->gameObject()->activeInHierarchy();
}

// A new skin is worth an advertisement; without one ready, "No, thanks" once it shows.
void AutoplayRunner::AnswerSkinOffer() {
    CanvasManager* canvas = CanvasManager::instance.Get();
    PanelUnlockSkin* offer = canvas ? canvas->panelUnlockSkin.Get() : nullptr;
    if (!OfferOpen()) {
        offerShown_ = 0;
        offerTaken_ = false;
        return;
    }
    // The clock stands still while the game is paused, so the time an advertisement covers the
    // screen does not use up kAdPatience.
    if (!pw::Runtime::Current()->paused()) offerShown_ += pw::Time::unscaledDeltaTime();
    if (offerShown_ <= kReadCard) return;
    pw::Runtime* rt = pw::Runtime::Current();
    if (rt && rt->paused()) return;  // an advertisement covers the screen
    AdsManager* ads = AdsManager::instance.Get();
    // offerTaken_ limits the unlock button to one press per offer. Pressed at offerShown_ 4, "No,
    // thanks" is held back until the clock passes 4 + kAdPatience; with no ad ready it may be
    // pressed at once.
    if (!offerTaken_ && ads && ads->IsRewardReady()) {
        offerTaken_ = true;
        takenAt_ = offerShown_;
        offer->BtnUnLock();
        return;
    }
    // An advertisement that never came (or gave nothing) is given up on.
    const bool waited = !offerTaken_ || offerShown_ > takenAt_ + kAdPatience;
    if (waited && offer->objNoThanks && offer->objNoThanks->activeInHierarchy()) offer->BtnNoThanks();
}

// Searches the parents too, so a hit by a child part is put down to its owner. The first match in
// this order decides, and a missing or unrecognised hitter counts as a racer.
AutoplayRunner::Cause AutoplayRunner::CauseOf(pw::Transform* hitter) {
    pw::GameObject* go = hitter ? hitter->gameObject() : nullptr;
    if (!go) return Cause::Racer;
    if (go->GetComponentInParent<SnowShot>()) return Cause::Snowball;
    if (go->GetComponentInParent<Doll>()) return Cause::Doll;
    if (go->GetComponentInParent<RainbowBoss>()) return Cause::RainbowBoss;
    if (const Animal* a = go->GetComponentInParent<Animal>())
        return a->IsSmall() ? Cause::SmallAnimal : Cause::AnimalBoss;
    return Cause::Racer;
}

// causes_ and animalsHit_ add up over the whole run, unlike record_, which Begin clears for each
// match.
void AutoplayRunner::ReportCauses() const {
    auto n = [this](Cause c) { return std::to_string(causes_[size_t(c)]); };
    pw::Log::Info("[autoplay] the player was knocked down " + n(Cause::Racer) + " times by racers, " +
                  n(Cause::AnimalBoss) + " by animal bosses, " + n(Cause::SmallAnimal) + " by small animals, " +
                  n(Cause::RainbowBoss) + " by rainbow bosses, " + n(Cause::Doll) + " by dolls and " +
                  n(Cause::Snowball) + " by soldiers' snowballs over " + std::to_string(played_) +
                  " matches; its ball knocked over " + std::to_string(animalsHit_) + " small animals");
}

// As a person starts: the home panel's start button when the home panel is up.
void AutoplayRunner::PressStart(GameManager& match) {
    CanvasManager* canvas = CanvasManager::instance.Get();
    pw::GameObject* home = canvas ? canvas->panelHome.Get() : nullptr;
    PanelHome* panel = home && home->activeInHierarchy() ? home->GetComponent<PanelHome>() : nullptr;
    if (panel)
        panel->BtnStart();
    else
        match.StartGame();
}

void AutoplayRunner::Begin(GameManager& match) {
    match_ = &match;
    const auto ads = record_.ads;  // those that opened before this match started
    record_ = {};
    record_.ads = ads;
    // match.level counts from 0 and the record from 1: level 4 is written as 5. ReloadMain takes
    // the 1 off again.
    record_.level = match.level + 1;
    coinsAtStart_ = Coins();
    wasDown_ = false;
    ended_ = false;
    winner_ = -1;
    // The match controller goes with the scene, and this subscription with it.
    pw::Ref<AutoplayRunner> self = this;
    // The handler only notes the first end event and its winner; Watch sees ended_ in an Update
    // and calls Finish there, outside the event. Subscribing before PressStart means no end can be
    // missed.
    match.onMatchEnd.Subscribe([self](int id, CharacterBase*) {
        if (self && !self->ended_) {
            self->ended_ = true;
            self->winner_ = id;
        }
    });
    progress_.Reset();
    progress_.report = [this](const std::string& text) {
        if (warn)
            warn(text);
        else
            pw::Log::Warning(text);
    };
    PressStart(match);
    tally_.Begin(match.player ? match.player->transform()->position().z : 0.0f);
    // Made anew for each match and, unlike the runner, not marked here to survive a scene load.
    if (pw::Runtime* rt = pw::Runtime::Current()) rt->CreateObject("AutoPilot")->AddComponent<AutoPilot>();
    state_ = State::Playing;
}

void AutoplayRunner::Watch(GameManager& match) {
    if (PlayerController* p = match.player.Get()) {
        const bool down = p->animStage == CharacterStage::Die;
        // Counts the change into Die, not the frames spent in it, so a player lying down for 40
        // frames is one knockdown.
        if (down && !wasDown_) {
            const Cause cause = CauseOf(p->lastHitBy.Get());
            ++record_.knockdowns;
            ++record_.knockedBy[size_t(cause)];
            ++causes_[size_t(cause)];
        }
        wasDown_ = down;
        tally_.Follow(p->transform()->position().z);
        // Keeps the furthest stage, counted from 1: curStage 2 gives 3, which stays if the player
        // later drops to stage 1.
        record_.reached = std::max(record_.reached, p->curStage + 1);
    }
    progress_.Update(match, pw::Time::deltaTime());
    // Checked before the time limit, so a match that ends just as the limit passes keeps its real
    // winner.
    if (ended_)
        Finish(match, winner_);
    else if (match.timeplay > kMatchLimit) {
        // No winner is recorded as -1. The match itself has not ended, so the reload is asked for
        // at once instead of waiting in AfterEnd, and the stored level is left alone.
        Finish(match, -1);
        ReloadMain(false);
    }
}

void AutoplayRunner::Finish(GameManager& match, int winner) {
    winner_ = winner;
    ++played_;
    if (const PlayerController* p = match.player.Get()) animalsHit_ += p->animalsHit;
    record_.winner = winner;
    record_.time = match.timeplay;
    // The gain since Begin, not the balance: 120 coins then and 170 now give 50.
    record_.coins = Coins() - coinsAtStart_;
    record_.coinsFinish = winner == 0 ? ScoreZone::score * CharacterBase::kCoinsPerPoint : 0;
    record_.islands = MapManager::instance ? int(MapManager::instance->listIsland.size()) : 0;
    record_.met = tally_.Met();
    if (print) print(record_.Line());
    // Cleared after printing, so ads opened on the end screen count towards the next match's line.
    record_.ads = {};
    afterEnd_ = 0;
    state_ = State::AfterEnd;
    // A matches value of 0 sets no limit. When the limit is reached, Done replaces the AfterEnd
    // set just above.
    if (matches > 0 && played_ >= matches) {
        state_ = State::Done;
        ReportCauses();
        if (quitWhenDone)
            if (pw::Runtime* rt = pw::Runtime::Current()) rt->Quit();
    }
}

// Does the end panel's part when that has not reloaded the scene in time. A win stores the next
// level before the load is requested, so the new scene can read it.
void AutoplayRunner::ReloadMain(bool won) {
    if (won)
        if (pw::PreferenceStore* store = pw::PreferenceStore::Current())
            store->SetInt(PrefKeys::Level, StoredNumbers::NextLevel(record_.level - 1));
    if (pw::Runtime* rt = pw::Runtime::Current()) rt->LoadScene("Main");
    // Finish may have just set Done on a timed-out last match; going back to WaitSetup would start
    // another one.
    if (state_ != State::Done) state_ = State::WaitSetup;
}

}  // namespace pelliwick
