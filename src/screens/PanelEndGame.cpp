/*
 * Shows the result of a match and leads from there to the next one. OnMatchStart must note the
 * balance first; Setup then takes the finish and branches. After a loss the camera flies to the
 * winner, which strikes a pose before the interstitial request and the reload. After a win the
 * coins count up and a skin offer may come before the reload. Both paths end in ResetGame. The
 * panel is reused between matches, so ShowResult clears what the last result left behind.
 */
#include "screens/PanelEndGame.h"

#include <algorithm>
#include <memory>

#include "ads/AdsManager.h"
#include "core/ComfortSettings.h"
#include "core/DataManager.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiBuilder.h"
#include "match/GameManager.h"
#include "match/MatchOutcome.h"
#include "racers/CharacterBase.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "screens/PanelText.h"
#include "screens/PanelUnlockSkin.h"

namespace {

constexpr pw::Color kWinBanner = pw::Color::FromBytes(255, 190, 40, 235);
constexpr pw::Color kLoseBanner = pw::Color::FromBytes(70, 90, 130, 225);
constexpr pw::Color kBannerEdge = pw::Color::FromBytes(255, 255, 255, 200);
constexpr pw::Color kCoinPill = pw::Color::FromBytes(255, 255, 255, 235);
constexpr pw::Color kCoinGold = pw::Color::FromBytes(250, 198, 48);
constexpr pw::Color kCoinInk = pw::Color::FromBytes(120, 78, 0);
constexpr pw::Color kEarnedInk = pw::Color::FromBytes(30, 140, 70);

// Where the camera frames the winner: the anchor's offset from the racer in world axes. The
// camera keeps its heading, so the winner stays in front of it whichever way it runs.
pw::Vec3 FramingPoint(const pw::Transform& anchor) {
    const pw::Transform* racer = anchor.parent();
    // The offset is added unrotated: a racer at (10, 0, 5) with an anchor offset of (0, 3, -6) is
    // framed from (10, 3, -1) whatever its heading.
    return racer ? racer->position() + anchor.localPosition() : anchor.position();
}

int Balance() {
    DataManager* data = Require<DataManager>();
    return data ? data->playerData.coinCollected : 0;
}

pw::Text* CoinText(const char* name, pw::Transform* parent, pw::Color ink, pw::TextAnchor align) {
    pw::Text* t = pw::UiBuilder::CreateText(name, parent, "", 60, ink);
    t->fontStyle = pw::FontStyle::Bold;
    t->alignment = align;
    return t;
}

// On the banner beside the level, clear of the skin offer's card: "+300" and the balance.
void BuildCoins(PanelEndGame& panel, pw::Transform* banner) {
    pw::Image* pill = pw::UiBuilder::CreateImage("Coins", banner, pw::Sprite::Rounded(42), kCoinPill);
    pill->raycastTarget = false;
    pw::RectTransform::Of(pill->gameObject())->AnchorAt({1, 0}, {500, 84}, {-24, 34});
    pw::Text* earned = CoinText("txtEarned", pill->transform(), kEarnedInk, pw::TextAnchor::MiddleLeft);
    // This text and the balance mirror each other: each keeps 500 - 28 - 290 = 182 units of the
    // pill's width, which leaves a gap of 80 in the middle for the coin.
    pw::RectTransform::Of(earned->gameObject())->StretchToParent(28, 0, 290, 0);
    pw::Image* coin = pw::UiBuilder::CreateImage("Coin", pill->transform(), pw::Sprite::NamedIcon("coin"), kCoinGold);
    coin->raycastTarget = false;
    pw::RectTransform::Of(coin->gameObject())->AnchorAt({0, 0.5f}, {64, 64}, {214, 0});
    pw::Text* balance = CoinText("txtBalance", pill->transform(), kCoinInk, pw::TextAnchor::MiddleRight);
    pw::RectTransform::Of(balance->gameObject())->StretchToParent(290, 0, 28, 0);
    // Stays hidden until ShowCoins, since a loss has no coins to show.
    pill->gameObject()->SetActive(false);
    panel.objCoins = pill->gameObject();
    panel.txtEarned = earned;
    panel.txtBalance = balance;
}

}  // namespace

PanelEndGame* PanelEndGame::Create(pw::Transform* canvas) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel("PanelEndGame", canvas);
    pw::GameObject* go = root->gameObject();
    go->SetActive(false);
    auto* panel = go->AddComponent<PanelEndGame>();
    // A ribbon across the upper screen: the result, and the level under it. The rest of the
    // screen stays clear for the flight to the winner.
    pw::Image* edge = pw::UiBuilder::CreateImage("BannerEdge", go->transform(), pw::Sprite::Rounded(40), kBannerEdge);
    pw::RectTransform::Of(edge->gameObject())->AnchorAt({0.5f, 1}, {940, 300}, {0, -230});
    pw::Image* banner = pw::UiBuilder::CreateImage("imgBanner", edge->transform(), pw::Sprite::Rounded(34), kWinBanner);
    pw::RectTransform::Of(banner->gameObject())->StretchToParent(10, 10, 10, 10);
    for (pw::Image* img : {edge, banner}) img->raycastTarget = false;
    pw::Text* title = pw::UiBuilder::CreateText("txtTitle", banner->transform(), "", 120);
    title->fontStyle = pw::FontStyle::Bold;
    title->outline = true;
    title->outlineWidth = 5;
    title->bestFit = true;
    title->maxSize = 120;
    pw::RectTransform::Of(title->gameObject())->StretchToParent(30, 95, 30, 10);
    pw::Text* level = pw::UiBuilder::CreateText("txtLevel", banner->transform(), "", 52);
    level->outline = true;
    pw::RectTransform::Of(level->gameObject())->AnchorAt({0.5f, 0}, {800, 70}, {0, 45});
    LanguageFont(title);
    LanguageFont(level);
    panel->imgBanner = banner;
    panel->txtTitle = title;
    panel->txtLevel = level;
    BuildCoins(*panel, banner->transform());
    return panel;
}

void PanelEndGame::ShowResult(bool won, int levelNumber) {
    if (pw::Image* banner = imgBanner.Get()) banner->color = won ? kWinBanner : kLoseBanner;
    if (pw::Text* title = txtTitle.Get())
        title->text = won ? PanelText("you_win", "YOU WIN!") : PanelText("you_lose", "YOU LOSE");
    if (pw::Text* level = txtLevel.Get()) {
        level->text = LevelText(levelNumber);
        // After a win the level moves aside for the coins.
        auto* rect = pw::RectTransform::Of(level->gameObject());
        // Both branches set the full layout, because a loss may follow a win on the same panel and
        // has to undo the narrow, left-aligned place.
        if (won)
            rect->AnchorAt({0, 0}, {380, 70}, {24, 41});
        else
            rect->AnchorAt({0.5f, 0}, {800, 70}, {0, 45});
    }
    if (objCoins) objCoins->SetActive(false);
    // A negative countTime_ means that no count is running. This also stops a count left from an
    // earlier result, so ShowCoins has to be called after ShowResult, not before.
    countTime_ = -1;
    gameObject()->SetActive(true);
}

// The win screen reports the difference from this balance, so it must be taken before the match
// pays out anything.
void PanelEndGame::OnMatchStart() { coinsAtStart_ = Balance(); }

void PanelEndGame::ShowCoins(int from, int to) {
    countFrom_ = from;
    countTo_ = to;
    countTime_ = 0;
    // From 1200 to 1500 this reads "+300", and the balance below starts at 1200. A balance that
    // fell during the match shows "+0".
    if (pw::Text* t = txtEarned.Get()) t->text = "+" + std::to_string(std::max(0, to - from));
    if (pw::Text* t = txtBalance.Get()) t->text = std::to_string(from);
    if (objCoins) objCoins->SetActive(true);
}

void PanelEndGame::Update() {
    if (countTime_ < 0) return;
    // Unscaled time keeps the count running when the game's time scale is slowed or zero.
    countTime_ += pw::Time::unscaledDeltaTime();
    // During kCountDelay the quotient is negative and clamps to 0, so the old balance holds still
    // for a moment before it climbs.
    const float t = std::clamp((countTime_ - kCountDelay) / kCountTime, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest coin: from 100 to 103 at t = 0.5 gives 100 + int(2.0) =
    // 102, where plain truncation would give 101.
    const int shown = countFrom_ + int(float(countTo_ - countFrom_) * t + 0.5f);
    if (pw::Text* balance = txtBalance.Get()) balance->text = std::to_string(shown);
    // Stops only after the text was written with t = 1, so the final balance is on screen.
    if (t >= 1) countTime_ = -1;
}

// Follows the winner once the flight has landed. Both refs are empty until FlyTo's completion
// fills them, so this and the tween never move the camera at the same time.
void PanelEndGame::LateUpdate() {
    pw::Transform* cam = camera_.Get();
    pw::Transform* anchor = anchor_.Get();
    if (cam && anchor) cam->SetPosition(FramingPoint(*anchor));
}

// The camera keeps the winner in view while it flies: it heads for where the anchor is now,
// not where it was when the flight began. With calm motion it cuts there at once.
void PanelEndGame::FlyTo(pw::Transform* cam, pw::Transform* anchor, std::function<void()> arrived) {
    // Emptied first, or LateUpdate would go on pinning the camera to an earlier anchor during the
    // new flight.
    camera_ = nullptr;
    anchor_ = nullptr;
    flying_ = cam;
    // Detached with its world position kept, so a former parent no longer carries the camera along
    // during the flight.
    cam->SetParent(nullptr, true);
    const pw::Vec3 from = cam->position();
    const bool cut = ComfortSettings::CalmMotion();
    // Shared because the tween's getter and setter are separate closures that must see the same
    // value.
    auto progress = std::make_shared<float>(0.0f);
    pw::Ref<pw::Transform> c = cam, a = anchor;
    pw::Ref<PanelEndGame> self = this;
    auto place = [progress, from, c, a, cut](float v) {
        *progress = v;
        // The start is fixed but the end is read afresh on each step: at v = 0.5 the camera is
        // halfway to where the winner is now. A calm cut uses 1 throughout and so sits on the
        // target.
        if (c && a) c->SetPosition(pw::Vec3::Lerp(from, FramingPoint(*a), cut ? 1.0f : v));
    };
    place(0);
    // The tween runs its full length even after a calm cut, so the arrival step comes at the same
    // moment either way.
    pw::Tweens::To(
        cam, [progress] { return *progress; }, place, 1.0f, kCameraFlight)
        .OnComplete([self, a, done = std::make_shared<std::function<void()>>(std::move(arrived))] {
            // Only the follow-up tracking needs the panel; the arrival step runs even if the panel
            // has gone.
            if (self) {
                self->camera_ = self->flying_;
                self->anchor_ = a;
            }
            if (*done) (*done)();
        });
}

void PanelEndGame::Setup(int idWin, CharacterBase* character) {
    // One result per match: a second finish of the same match changes nothing.
    GameManager* match = Require<GameManager>();
    if (!match || settled_.Get() == match) return;
    settled_ = match;
    // Id 0 is the player; any other id is a rival, whose character is needed for the flight and
    // the pose.
    if (idWin != 0 && character)
        ComputerWon(*character);
    else if (idWin == 0)
        PlayerWon();
}

void PanelEndGame::ComputerWon(CharacterBase& winner) {
    GameManager* match = GameManager::instance.Get();
    // The match level is 0-based, so index 4 is shown as level 5.
    ShowResult(false, match->level + 1);
    winner.ShowHappy(false);
    match->isGamePlaying = false;
    pw::Ref<CharacterBase> who = &winner;
    pw::Ref<GameManager> owner = match;
    pw::Ref<PanelEndGame> self = this;
    // Runs when the camera arrives. The winner and the match are held by refs and checked again,
    // since either may have been destroyed during the flight; then neither the pose nor the reload
    // follows.
    auto pose = [who, owner, self] {
        CharacterBase* c = who.Get();
        if (!c || !owner) return;
        c->SnowballPause();
        if (pw::Animator* a = c->anim.Get()) {
            a->transform()->SetRotation(pw::EulerToQuat({0, kWinnerYaw, 0}));
            a->SetInteger("stage", kWinnerPose);
        }
        Timer::Schedule(owner.Get(), kPoseBeforeReload, [self] {
            MatchOutcome::AskInterstitial();
            if (self) self->ResetGame();
        });
    };
    pw::Camera* camera = pw::Camera::main();
    if (camera && winner.transCam) {
        FlyTo(camera->transform(), winner.transCam.Get(), pose);
    } else {
        // Without a camera or an anchor the pose waits just as long as a flight would take, so the
        // rest of the sequence keeps its timing.
        Timer::Schedule(match, kCameraFlight, pose);
    }
    // Reported at once, while the flight is still under way, rather than after the pose.
    MatchOutcome::PlayerLost(match->level, MatchOutcome::IslandReached(match->player.Get()));
}

// The result and the coins go up first; the outcome then stores the level and asks for the
// interstitial before the skin offer (or the reload) follows, and logs the win last.
void PanelEndGame::PlayerWon() {
    GameManager* match = GameManager::instance.Get();
    ShowResult(true, match->level + 1);
    ShowCoins(coinsAtStart_, Balance());
    MatchOutcome::PlayerWon(match->level, match->timeplay, [this] { OfferSkinOrReset(); });
}

void PanelEndGame::OfferSkinOrReset() {
    DataManager* data = Require<DataManager>();
    CanvasManager* canvas = Require<CanvasManager>();
    PanelUnlockSkin* offer = canvas ? canvas->panelUnlockSkin.Get() : nullptr;
    pw::Ref<PanelEndGame> self = this;
    // With no player data, no skin left to win or no offer panel, the game goes straight to the
    // reload. Otherwise the reload waits for the callback given to the offer.
    if (!data || data->playerData.CheckCollectAllSkin() || !offer) {
        ResetGame();
        return;
    }
    offer->OnShow(
        [self] {
            if (self) self->ResetGame();
        },
        data->playerData.GetSkinNotCollected());
    // The result reads above the offer's dark backdrop, not greyed out under it.
    transform()->SetAsLastSibling();
}

void PanelEndGame::ResetGame() {
    pw::Ref<PanelEndGame> self = this;
    // Ends the camera tracking before the scene that holds the racers is replaced.
    camera_ = nullptr;
    anchor_ = nullptr;
    reload.Run([self] {
        if (pw::Runtime* rt = pw::Runtime::Current()) rt->LoadScene("Main");
        if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ShowPanel(PanelKind::Home);
        // The panel hides itself only after Home is up, and the banner ad is requested last.
        if (self) self->gameObject()->SetActive(false);
        if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowMrec();
    });
}
