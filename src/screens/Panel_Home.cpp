/*
 * Fills the home panel from the saved data and answers its buttons. Each time the panel is
 * enabled, Refresh rereads the level, coins and player name. The buttons start the match, open
 * other panels, or store another level and reload the game scene. The bigger starting ball is
 * earned through a rewarded advertisement, after which ShowADS sets the size and starts the match.
 */
#include "screens/Panel_Home.h"
#include "core/Require.h"
#include "core/StoredNumbers.h"

#include <string>

#include "ads/AdsManager.h"
#include "audio/Haptics.h"
#include "core/DataManager.h"
#include "core/GameHelper.h"
#include "core/PrefKeys.h"
#include "match/GameManager.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/TextMesh.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "screens/PanelShop.h"
#include "screens/PanelText.h"

void Panel_Home::OnEnable() { Refresh(); }

void Panel_Home::Refresh() {
    if (CanvasManager* canvas = Require<CanvasManager>()) canvas->HidePanel(PanelKind::InGame);
    pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    const int level = StoredNumbers::Level(store);
    // The stored level counts from 0 and the label from 1: a stored 4 reads "Level 5".
    if (pw::Text* t = txtLevel.Get()) t->text = LevelText(level + 1);
    if (pw::Text* t = txtGold.Get()) {
        DataManager* data = Require<DataManager>();
        t->text = std::to_string(data ? data->playerData.coinCollected : 0);
    }
    if (pw::InputField* field = txtPlayerName.Get()) {
        const std::string standIn = PanelText("player_name", PrefKeys::PlayerNameDefault);
        std::string name = store ? store->GetString(PrefKeys::PlayerName, standIn) : standIn;
        field->SetTextWithoutNotify(GameHelper::UTF8TOUnicode(name));
    }
}

// Saves the text as typed and converts it only for display, as Refresh does. The racer's label is
// updated at once when there is a match with a player.
void Panel_Home::OnChangeText() {
    pw::InputField* field = txtPlayerName.Get();
    if (!field) return;
    if (pw::PreferenceStore* store = pw::PreferenceStore::Instance())
        store->SetString(PrefKeys::PlayerName, field->text());
    GameManager* match = GameManager::ins.Get();
    PlayerController* player = match ? match->player.Get() : nullptr;
    if (player && player->txtName) player->txtName->text = GameHelper::UTF8TOUnicode(field->text());
}

void Panel_Home::BtnStart() {
    Haptics::LightImpact();
    if (GameManager* match = Require<GameManager>()) match->StartGame();
    if (pw::PreferenceStore* store = pw::PreferenceStore::Instance()) store->SetInt(PrefKeys::Played, 1);
}

void Panel_Home::BtnSetting() {
    Haptics::LightImpact();
    if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ShowPanel(PanelKind::Setting);
}

void Panel_Home::BtnShop() {
    Haptics::LightImpact();
    CanvasManager* canvas = Require<CanvasManager>();
    if (PanelShop* shop = canvas ? canvas->panelShop.Get() : nullptr) shop->OnShow();
}

void Panel_Home::BtnAddSize() {
    AdsManager* ads = AdsManager::ins.Get();
    if (!ads || !pw::Services::Device().IsReachable() || !ads->IsRewardReady()) return;
    pw::Ref<Panel_Home> self = this;
    ads->ShowReward("add-size", [self] {
        // The panel may be gone by the time the reward arrives.
        if (self) self->ShowADS();
    });
}

void Panel_Home::ShowADS() {
    GameManager* match = GameManager::ins.Get();
    // The size is set before BtnStart, so the match begins with the bigger ball.
    if (PlayerController* player = match ? match->player.Get() : nullptr) player->SetDefaultSnowSize(kBiggerBallSize);
    BtnStart();
}

void Panel_Home::StoreLevelAndReload(int level) {
    // Stored before the reload, so the new scene can read the level it should open.
    if (pw::PreferenceStore* store = pw::PreferenceStore::Instance()) store->SetInt(PrefKeys::Level, level);
    if (pw::Runtime* rt = pw::Runtime::Current()) rt->LoadScene(kGameScene);
}

void Panel_Home::NextLv() {
    GameManager* match = GameManager::ins.Get();
    // Without a match the current level counts as 0, so level 1 is stored.
    StoreLevelAndReload((match ? match->level : 0) + 1);
}

void Panel_Home::PreLv() {
    GameManager* match = GameManager::ins.Get();
    // Level 0 is the lowest, so there is nothing before it; from 3, level 2 is stored.
    if (!match || match->level == 0) return;
    StoreLevelAndReload(match->level - 1);
}

void Panel_Home::ResetLv() { StoreLevelAndReload(0); }
