#include "content/EndOfMatch.h"

#include <algorithm>
#include <array>

#include "content/SkinModels.h"
#include "content/SkinThumbnails.h"
#include "core/DataManager.h"
#include "match/GameManager.h"
#include "racers/Cinemacine.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "screens/PanelEndGame.h"
#include "screens/PanelText.h"
#include "screens/Panel_UnlockSkin.h"
#include "screens/SceneReload.h"
#include "screens/SwitchScene.h"
#include "screens/Wardrobe.h"
#include "screens/panelInGame.h"

namespace content {

namespace {

// The skins' main colours, for the offer's card.
constexpr std::array<pw::Color, kSkinCount> kSkinColors{
    pw::Color::FromBytes(34, 36, 44),    pw::Color::FromBytes(246, 249, 255), pw::Color::FromBytes(250, 140, 30),
    pw::Color::FromBytes(130, 84, 50),   pw::Color::FromBytes(40, 160, 80),   pw::Color::FromBytes(150, 160, 175),
    pw::Color::FromBytes(200, 220, 250), pw::Color::FromBytes(160, 110, 70),
};


// The match panels reload the game scene behind the fade curtain (at once without one).
void BehindCurtain(SceneReload::Step step) {
    if (SwitchScene* curtain = SwitchScene::ins.Get())
        curtain->LoadScene(std::move(step));
    else if (step)
        step();
}

void ShowPreview(PlayerSkin skin, bool withEffect) {
    if (Cinemacine* preview = Cinemacine::ins.Get()) preview->SetSkin(skin, withEffect);
}

void HidePreview() {
    if (Cinemacine* preview = Cinemacine::ins.Get()) preview->OnHide();
}

}  // namespace

void BuildMatchPanels(CanvasManager& canvas, pw::Transform* parent) {
    panelInGame* inGame = panelInGame::Create(parent);
    inGame->reload.behindCurtain = BehindCurtain;
    canvas.RegisterPanel(PanelKind::InGame, canvas.panelIngame, inGame);
    PanelEndGame* endGame = PanelEndGame::Create(parent);
    endGame->reload.behindCurtain = BehindCurtain;
    canvas.RegisterPanel(PanelKind::EndGame, canvas.panelEndGame, endGame);
    Panel_UnlockSkin* offer = Panel_UnlockSkin::Create(parent);
    offer->showPreview = ShowPreview;
    offer->hidePreview = HidePreview;
    offer->wearSkin = Wardrobe::WearSkin;
    offer->skinTitle = [](PlayerSkin s) { return PanelText("skin_name_" + std::to_string(int(s)), SkinTitle(int(s))); };
    offer->skinColor = [](PlayerSkin s) { return kSkinColors[size_t(std::clamp(int(s), 0, kSkinCount - 1))]; };
    offer->skinPicture = SkinThumbnails::TextureOf;
    canvas.RegisterPanel(PanelKind::UnlockSkin, canvas.panelUnlockSkin, offer);
}

void WireEndOfMatch(GameManager* gm) {
    gm->onMatchStart.Subscribe([] {
        CanvasManager* c = CanvasManager::ins.Get();
        if (c && c->panelIngame) c->panelIngame->Open();
        if (c && c->panelEndGame) c->panelEndGame->OnMatchStart();
    });
    gm->onMatchEnd.Subscribe([](int id, CharacterBase* character) {
        if (CanvasManager* c = CanvasManager::ins.Get(); c && c->panelEndGame) c->panelEndGame->Setup(id, character);
    });
}

}  // namespace content
