/*
 * Fills the home panel from stored data and carries out its buttons. Being enabled runs Refresh,
 * which hides the in-match panel and draws level, coins and name. A start goes straight to the
 * match, while the bigger-ball path runs from BtnAddSize through the reward callback to ShowADS
 * and ends in the same BtnStart. Level numbers are kept from 0 and shown from 1.
 */
#include "screens/PanelHome.h"

#include <string>

#include "ads/AdsManager.h"
#include "audio/Haptics.h"
#include "core/DataManager.h"
#include "core/GameHelper.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/StoredNumbers.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/TextMesh.h"
#include "match/GameManager.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "screens/PanelShop.h"
#include "screens/PanelText.h"

void PanelHome::OnEnable() { Refresh(); }

void PanelHome::Refresh() {
    if (CanvasManager* canvas = Require<CanvasManager>()) canvas->HidePanel(PanelKind::InGame);
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    const int level = StoredNumbers::Level(store);
    if (pw::Text* t = txtLevel.Get()) t->text = LevelText(level + 1);
    if (pw::Text* t = txtGold.Get()) {
        // Without a data manager the balance reads 0.
        DataManager* data = Require<DataManager>();
        t->text = std::to_string(data ? data->playerData.coinCollected : 0);
    }
    if (pw::InputField* field = txtPlayerName.Get()) {
        const std::string standIn = PanelText("player_name", PrefKeys::PlayerNameDefault);
        std::string name = store ? store->GetString(PrefKeys::PlayerName, standIn) : standIn;
        field->SetTextWithoutNotify(GameHelper::UTF8TOUnicode(name));
    }
}

void PanelHome::OnChangeText() {
    pw::InputField* field = txtPlayerName.Get();
    if (!field) return;
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current())
        store->SetString(PrefKeys::PlayerName, field->text());
    // The racer's name label follows the edit at once, if a match with a player exists; otherwise
    // the name is just stored.
    GameManager* match = GameManager::instance.Get();
    PlayerController* player = match ? match->player.Get() : nullptr;
    if (player && player->txtName) player->txtName->text = GameHelper::UTF8TOUnicode(field->text());
}

void PanelHome::BtnStart() {
    Haptics::LightImpact();
    if (GameManager* match = Require<GameManager>()) match->StartGame();
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) store->SetInt(PrefKeys::Played, 1);
}

void PanelHome::BtnSetting() {
    Haptics::LightImpact();
    if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ShowPanel(PanelKind::Setting);
}

void PanelHome::BtnShop() {
    Haptics::LightImpact();
    CanvasManager* canvas = Require<CanvasManager>();
    if (PanelShop* shop = canvas ? canvas->panelShop.Get() : nullptr) shop->OnShow();
}

// Without a reachable network and a loaded reward the press does nothing. The callback holds a Ref
// and tests it, because the panel may be gone when the advertisement ends.
void PanelHome::BtnAddSize() {
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads || !pw::Services::Device().IsReachable() || !ads->IsRewardReady()) return;
    pw::Ref<PanelHome> self = this;
    ads->ShowReward("add-size", [self] {
        if (self) self->ShowADS();
    });
}

void PanelHome::ShowADS() {
    GameManager* match = GameManager::instance.Get();
    // The size has to be set before BtnStart starts the match.
    if (PlayerController* player = match ? match->player.Get() : nullptr) player->SetDefaultSnowSize(kBiggerBallSize);
    BtnStart();
}

// The level is stored before the scene loads, so the new number is in place when the reloaded
// scene reads it.
void PanelHome::StoreLevelAndReload(int level) {
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) store->SetInt(PrefKeys::Level, level);
    if (pw::Runtime* rt = pw::Runtime::Current()) rt->LoadScene(kGameScene);
}

// With no match the base is 0, so level 1 is stored, shown as 2.
void PanelHome::NextLv() {
    GameManager* match = GameManager::instance.Get();
    StoreLevelAndReload((match ? match->level : 0) + 1);
}

void PanelHome::PreLv() {
    GameManager* match = GameManager::instance.Get();
    // Level 0 is the lowest; stepping back from it does nothing, not even a reload.
    if (!match || match->level == 0) return;
    StoreLevelAndReload(match->level - 1);
}

void PanelHome::ResetLv() { StoreLevelAndReload(0); }
