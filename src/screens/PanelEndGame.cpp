#include "screens/PanelEndGame.h"
#include "core/StoredNumbers.h"

#include "ads/AdsManager.h"
#include "analytics/FirebaseManager.h"
#include "core/DataManager.h"
#include "core/PrefKeys.h"
#include "core/Timer.h"
#include "match/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiBuilder.h"
#include "racers/CharacterBase.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "screens/PanelText.h"
#include "screens/Panel_UnlockSkin.h"

namespace {

constexpr pw::Color kWinBanner = pw::Color::FromBytes(255, 190, 40, 235);
constexpr pw::Color kLoseBanner = pw::Color::FromBytes(70, 90, 130, 225);
constexpr pw::Color kBannerEdge = pw::Color::FromBytes(255, 255, 255, 200);

int CurrentIsland(const GameManager& match) { return match.player ? match.player->curStage + 1 : 1; }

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
    return panel;
}

void PanelEndGame::ShowResult(bool won, int levelNumber) {
    if (pw::Image* banner = imgBanner.Get()) banner->color = won ? kWinBanner : kLoseBanner;
    if (pw::Text* title = txtTitle.Get())
        title->text = won ? PanelText("you_win", "YOU WIN!") : PanelText("you_lose", "YOU LOSE");
    if (pw::Text* level = txtLevel.Get()) level->text = LevelText(levelNumber);
    gameObject()->SetActive(true);
}

void PanelEndGame::Setup(int idWin, CharacterBase* character) {
    // One result per match: a second finish of the same match changes nothing.
    GameManager* match = GameManager::ins.Get();
    if (!match || settled_.Get() == match) return;
    settled_ = match;
    if (idWin != 0 && character)
        ComputerWon(*character);
    else if (idWin == 0)
        PlayerWon();
}

void PanelEndGame::ComputerWon(CharacterBase& winner) {
    GameManager* match = GameManager::ins.Get();
    ShowResult(false, match->level + 1);
    winner.ShowHappy(false);
    match->isGamePlaying = false;
    pw::Ref<CharacterBase> who = &winner;
    pw::Ref<GameManager> owner = match;
    pw::Ref<PanelEndGame> self = this;
    auto pose = [who, owner, self] {
        CharacterBase* c = who.Get();
        if (!c || !owner) return;
        c->SnowballPause();
        if (pw::Animator* a = c->anim.Get()) {
            a->transform()->SetRotation(pw::EulerToQuat({0, kWinnerYaw, 0}));
            a->SetInteger("stage", kWinnerPose);
        }
        Timer::Schedule(owner.Get(), kPoseBeforeReload, [self] {
            if (AdsManager* ads = AdsManager::ins.Get()) ads->ShowInterstitial(nullptr, false);
            if (self) self->ResetGame();
        });
    };
    pw::Camera* camera = pw::Camera::main();
    if (camera && winner.transCam) {
        pw::Transform* cam = camera->transform();
        cam->SetParent(nullptr, true);
        pw::Tweens::Move(cam, winner.transCam->position(), kCameraFlight).OnComplete(pose);
    } else {
        Timer::Schedule(match, kCameraFlight, pose);
    }
    if (FirebaseManager* analytics = FirebaseManager::ins.Get())
        analytics->E_LevelFail(match->level + 1, "fail", CurrentIsland(*match));
}

void PanelEndGame::PlayerWon() {
    GameManager* match = GameManager::ins.Get();
    const int won = match->level;
    match->level = StoredNumbers::NextLevel(match->level);
    pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    if (store) store->SetInt(PrefKeys::Level, match->level);
    ShowResult(true, won + 1);
    if (AdsManager* ads = AdsManager::ins.Get()) ads->ShowInterstitial(nullptr, false);
    DataManager* data = DataManager::ins.Get();
    CanvasManager* canvas = CanvasManager::ins.Get();
    Panel_UnlockSkin* offer = canvas ? canvas->panelUnlockSkin.Get() : nullptr;
    pw::Ref<PanelEndGame> self = this;
    if (!data || data->playerData.CheckCollectAllSkin() || !offer)
        ResetGame();
    else
        offer->OnShow(
            [self] {
                if (self) self->ResetGame();
            },
            data->playerData.GetSkinNotCollected());
    if (FirebaseManager* analytics = FirebaseManager::ins.Get()) {
        const int retry = store ? store->GetInt(PrefKeys::CountPlayKey(won), 0) : 0;
        analytics->E_LevelComplete(match->level, int(match->timeplay), retry);
    }
}

void PanelEndGame::ResetGame() {
    pw::Ref<PanelEndGame> self = this;
    reload.Run([self] {
        if (pw::Runtime* rt = pw::Runtime::Current()) rt->LoadScene("Main");
        if (CanvasManager* canvas = CanvasManager::ins.Get()) canvas->ShowPanel(PanelKind::Home);
        if (self) self->gameObject()->SetActive(false);
        if (AdsManager* ads = AdsManager::ins.Get()) ads->ShowMrec();
    });
}
