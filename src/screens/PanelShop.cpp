/*
 * Runs the skin shop and its random unlock. Paying coins (UnlockRandom) and watching an
 * advertisement (BtnUnlockAds, then AdsDone) both lead to StartRoulette, whose coroutine draws
 * among the locked skins until FinishRoulette unlocks the last draw. rolling_ is the shared guard:
 * while it is set, no second unlock starts and both unlock buttons stay off. Hiding the shop
 * during a roll finishes it early through the same FinishRoulette.
 */
#include "screens/PanelShop.h"

#include "ads/AdsManager.h"
#include "core/DataManager.h"
#include "core/Require.h"
#include "engine/Random.h"
#include "engine/services/Services.h"
#include "racers/CameraDirector.h"
#include "screens/CanvasManager.h"
#include "screens/ItemShop.h"

namespace {

// Points at the data manager's own record, so changes made through it reach the saved data's
// owner. It is null without a manager, and callers check for that.
PlayerData* Record() {
    DataManager* data = Require<DataManager>();
    return data ? &data->playerData : nullptr;
}

bool RewardReady() {
    AdsManager* ads = AdsManager::instance.Get();
    return ads && pw::Services::Device().IsReachable() && ads->IsRewardReady();
}

void SetInteractable(pw::Button* button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

// The skin's id doubles as its position in the grid; an id beyond the last cell gives null.
ItemShop* PanelShop::Item(PlayerSkin skin) const {
    const size_t k = size_t(skin);
    return k < listItem.size() ? listItem[k].Get() : nullptr;
}

void PanelShop::ShowGold() {
    PlayerData* record = Record();
    if (pw::Text* t = txtGold.Get()) t->text = std::to_string(record ? record->coinCollected : 0);
}

void PanelShop::OnShow() {
    ShowGold();
    SetInteractable(btnClose.Get(), true);
    if (CanvasManager* canvas = Require<CanvasManager>()) canvas->HidePanel(PanelKind::Home);
    gameObject()->SetActive(true);
    // The banner would sit over the grid and the unlock buttons; closing shows it again.
    if (AdsManager* ads = AdsManager::instance.Get()) ads->HideBanner();
    PlayerData* record = Record();
    if (CameraDirector* preview = CameraDirector::instance.Get(); preview && record)
        preview->SetSkin(record->skinUsed, false);
    RefreshShop();
}

void PanelShop::RefreshShop() {
    for (auto& item : listItem)
        if (item) item->Refresh();
    PlayerData* record = Record();
    // A missing record counts as everything owned, which keeps both unlock buttons off.
    const bool allOwned = !record || record->CheckCollectAllSkin();
    // Exactly 5000 coins is enough; 4999 is not.
    const bool canPay = record && record->coinCollected >= kUnlockPrice;
    SetInteractable(btnUnlockCoin.Get(), !rolling_ && !allOwned && canPay);
    SetInteractable(btnUnlockAds.Get(), !rolling_ && !allOwned && RewardReady());
}

// Keeps just the advertisement button in step with the network and the reward, and writes to it
// only when the answer changes. During a roll it stays out of the way.
void PanelShop::Update() {
    pw::Button* ads = btnUnlockAds.Get();
    if (rolling_ || !ads) return;
    const PlayerData* record = Record();
    const bool ready = record && !record->CheckCollectAllSkin() && RewardReady();
    if (ads->interactable != ready) SetInteractable(ads, ready);
}

void PanelShop::UnlockRandom(bool) {
    PlayerData* record = Record();
    // The button is off in these cases; a stray call must not spend what cannot buy anything.
    if (rolling_ || !record || record->CheckCollectAllSkin() || record->coinCollected < kUnlockPrice) return;
    // Both buttons go off before the coins are taken, so a second press cannot pay again.
    SetInteractable(btnUnlockCoin.Get(), false);
    SetInteractable(btnUnlockAds.Get(), false);
    record->AddGem(-kUnlockPrice);
    ShowGold();
    StartRoulette();
}

void PanelShop::BtnUnlockAds() {
    if (rolling_ || !RewardReady()) return;
    pw::Ref<PanelShop> self = this;
    // RewardReady has just found the manager, so it is used here without another check.
    AdsManager::instance->ShowReward("unlock-skin-shop", [self] {
        if (self) self->AdsDone();
    });
}

void PanelShop::AdsDone() {
    PlayerData* record = Record();
    // Checked again because time has passed since the press: a roll may have started or the last
    // skin been unlocked meanwhile.
    if (rolling_ || !record || record->CheckCollectAllSkin()) return;
    SetInteractable(btnUnlockCoin.Get(), false);
    SetInteractable(btnUnlockAds.Get(), false);
    StartRoulette();
}

void PanelShop::StartRoulette() {
    for (auto& item : listItem)
        if (item) item->UnSelect();
    rolling_ = true;
    // A first draw is made before the coroutine starts, so FinishRoulette has a locked skin to
    // grant even if the shop is hidden before the first step.
    if (PlayerData* record = Record()) ran_ = record->GetSkinNotCollected();
    // The roulette runs on the shop, so the shop must be showing.
    gameObject()->SetActive(true);
    StartCoroutine(UnlockRandomSequence());
}

// Up to 15 draws, 0.15 s apart, about 2.25 s in all. Each draw replaces ran_, so the last one is
// the prize and the earlier ones are for show. Closing is off for the duration.
pw::Sequence PanelShop::UnlockRandomSequence() {
    SetInteractable(btnClose.Get(), false);
    for (int step = 0; step < kRouletteSteps; ++step) {
        PlayerData* record = Record();
        if (!record) break;
        const std::vector<PlayerSkin> locked = record->GetListSkinNotCollected();
        // An empty list must stop here, or the upper bound below would be -1. With three locked
        // skins the bounds are 0 and 2.
        if (locked.empty()) break;
        ran_ = locked[size_t(pw::Random::Int(0, int(locked.size()) - 1))];
        // Each locked cell is told the current draw, not just the drawn one, so that the others
        // can react too.
        for (PlayerSkin skin : locked)
            if (ItemShop* item = Item(skin)) item->OnSelect(ran_);
        co_await pw::WaitForSeconds{kRouletteStep};
    }
    FinishRoulette();
}

void PanelShop::FinishRoulette() {
    // Cleared before RefreshShop, which would otherwise keep the unlock buttons off. The unlock
    // also comes before the refresh, so the grid is redrawn with its result.
    rolling_ = false;
    SetInteractable(btnClose.Get(), true);
    if (ItemShop* item = Item(ran_)) item->Unlock();
    RefreshShop();
}

void PanelShop::OnDisable() {
    if (!rolling_) return;
    // Stops the sequence first, so that it cannot reach FinishRoulette a second time and unlock
    // twice.
    StopAllCoroutines();
    FinishRoulette();
}

void PanelShop::OnClose() {
    if (CameraDirector* preview = CameraDirector::instance.Get()) preview->OnHide();
    if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ShowPanel(PanelKind::Home);
    gameObject()->SetActive(false);
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowMrec();
}

void PanelShop::OnBack() {
    // The roulette turns the close button off, and that is what blocks the back key during a roll.
    if (btnClose && btnClose->IsInteractable()) OnClose();
}
