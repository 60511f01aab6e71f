/*
 * Creates the in-game, end and skin offer panels, gives them the actions they need as callbacks,
 * and ties them to the match's start and end. BuildMatchPanels registers the panels with the
 * canvas; WireEndOfMatch only subscribes handlers, which look the canvas and its panels up when an
 * event fires. A panel that is not there at that moment is passed over.
 */
#include "content/EndOfMatch.h"

#include <algorithm>
#include <array>

#include "content/SkinModels.h"
#include "content/SkinThumbnails.h"
#include "core/DataManager.h"
#include "match/GameManager.h"
#include "racers/CameraDirector.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "screens/PanelEndGame.h"
#include "screens/PanelInGame.h"
#include "screens/PanelText.h"
#include "screens/PanelUnlockSkin.h"
#include "screens/SceneReload.h"
#include "screens/SwitchScene.h"
#include "screens/Wardrobe.h"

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
    // The step is moved into the curtain, which takes over running it. Without a curtain it runs
    // before this returns, and an empty step does nothing.
    if (SwitchScene* curtain = SwitchScene::instance.Get())
        curtain->LoadScene(std::move(step));
    else if (step)
        step();
}

void ShowPreview(PlayerSkin skin, bool withEffect) {
    // Without a camera director there is no preview, and the offer goes on without one.
    if (CameraDirector* preview = CameraDirector::instance.Get()) preview->SetSkin(skin, withEffect);
}

void HidePreview() {
    if (CameraDirector* preview = CameraDirector::instance.Get()) preview->OnHide();
}

}  // namespace

void BuildMatchPanels(CanvasManager& canvas, pw::Transform* parent) {
    PanelInGame* inGame = PanelInGame::Create(parent);
    inGame->reload.behindCurtain = BehindCurtain;
    canvas.RegisterPanel(PanelKind::InGame, canvas.panelInGame, inGame);
    PanelEndGame* endGame = PanelEndGame::Create(parent);
    endGame->reload.behindCurtain = BehindCurtain;
    canvas.RegisterPanel(PanelKind::EndGame, canvas.panelEndGame, endGame);
    PanelUnlockSkin* offer = PanelUnlockSkin::Create(parent);
    offer->showPreview = ShowPreview;
    offer->hidePreview = HidePreview;
    offer->wearSkin = Wardrobe::WearSkin;
    // Skin 3 asks for the text "skin_name_3", so the keys follow the enum's numbers and
    // renumbering the skins would shift their titles.
    offer->skinTitle = [](PlayerSkin s) { return PanelText("skin_name_" + std::to_string(int(s)), SkinTitle(int(s))); };
    // The clamp keeps the index inside the table: a negative skin takes the first colour and one
    // past the end takes the last.
    offer->skinColor = [](PlayerSkin s) { return kSkinColors[size_t(std::clamp(int(s), 0, kSkinCount - 1))]; };
    offer->skinPicture = SkinThumbnails::TextureOf;
    canvas.RegisterPanel(PanelKind::UnlockSkin, canvas.panelUnlockSkin, offer);
}

void WireEndOfMatch(GameManager* gm) {
    // Call this once for a GameManager, since a further call subscribes the handlers again. They
    // capture nothing, so they hold no pointer to a canvas that may be gone by the time the event
    // fires.
    gm->onMatchStart.Subscribe([] {
        CanvasManager* c = CanvasManager::instance.Get();
        if (c && c->panelInGame) c->panelInGame->Open();
        if (c && c->panelEndGame) c->panelEndGame->OnMatchStart();
    });
    gm->onMatchEnd.Subscribe([](int id, CharacterBase* character) {
        if (CanvasManager* c = CanvasManager::instance.Get(); c && c->panelEndGame)
            c->panelEndGame->Setup(id, character);
    });
}

}  // namespace content
