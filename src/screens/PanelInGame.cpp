/*
 * Builds the in-match panel in code and handles leaving a match early. Create leaves the panel
 * hidden, and Open writes the level number and shows it. The home button and the back key meet in
 * OnBtnHome, which passes the quit to MatchOutcome; its callback reloads the scene, brings up the
 * home panel and hides this one.
 */
#include "screens/PanelInGame.h"

#include <optional>

#include "core/Require.h"
#include "engine/core/Runtime.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/UiBuilder.h"
#include "match/GameManager.h"
#include "match/MatchOutcome.h"
#include "racers/PlayerController.h"
#include "screens/CanvasManager.h"
#include "screens/PanelText.h"

namespace {
constexpr pw::Color kPill{0.08f, 0.16f, 0.32f, 0.55f};
constexpr pw::Color kHomeButton = pw::Color::FromBytes(255, 255, 255, 235);
constexpr pw::Color kHomeText = pw::Color::FromBytes(40, 70, 120);
}  // namespace

PanelInGame* PanelInGame::Create(pw::Transform* canvas) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel("panelInGame", canvas);
    pw::GameObject* go = root->gameObject();
    // Hidden before the component is attached; Open is what shows the panel.
    go->SetActive(false);
    auto* panel = go->AddComponent<PanelInGame>();
    // The level in a soft pill at the top, clear of the notch.
    pw::Image* pill = pw::UiBuilder::CreateImage("LevelPill", go->transform(), pw::Sprite::Rounded(50), kPill);
    // The pill is decoration and takes no touches, leaving them to whatever lies behind it.
    pill->raycastTarget = false;
    // Anchored to the middle of the top edge and moved 90 units down; the home button uses the
    // same 90, which keeps the two in one row.
    pw::RectTransform::Of(pill->gameObject())->AnchorAt({0.5f, 1}, {380, 100}, {0, -90});
    // Level 1 is a placeholder until Open writes the real number.
    pw::Text* level = pw::UiBuilder::CreateText("txtLevel", pill->transform(), LevelText(1), 56);
    level->fontStyle = pw::FontStyle::Bold;
    level->outline = true;
    pw::RectTransform::Of(level->gameObject())->StretchToParent();
    LanguageFont(level);
    panel->txtLevel = level;
    // The button and back-key callbacks hold a Ref instead of a bare pointer, so a call after the
    // panel is gone does nothing.
    pw::Button* home = pw::UiBuilder::CreateButton("btnHome", go->transform(), PanelText("home", "Home"),
                                                   [p = pw::Ref<PanelInGame>(panel)] {
                                                       if (p) p->OnBtnHome();
                                                   });
    home->GetComponent<pw::Image>()->color = kHomeButton;
    if (auto* label = home->gameObject()->GetComponentInChildren<pw::Text>(true)) {
        label->color = kHomeText;
        label->fontSize = 40;
        label->fontStyle = pw::FontStyle::Bold;
        // A longer word than "Home" shrinks to stay on the small button.
        label->wrap = false;
        label->bestFit = true;
        label->maxSize = 40;
        label->minSize = 22;
        // The 14 units on the left and right keep the word off the button's edges while best fit
        // picks a size from 22 to 40.
        pw::RectTransform::Of(label->gameObject())->StretchToParent(14, 0, 14, 0);
        LocalisedLabel(label, "home");
    }
    pw::RectTransform::Of(home->gameObject())->AnchorAt({0, 1}, {180, 96}, {125, -90});
    // The arrow keys steer during a match, so they leave the button alone; back is its key.
    home->navigable = false;
    go->AddComponent<pw::BackAction>([p = pw::Ref<PanelInGame>(panel)] {
        if (p) p->OnBack();
    });
    return panel;
}

void PanelInGame::Open() {
    GameManager* match = Require<GameManager>();
    // The match counts levels from 0: level 4 is shown as 5, and with no match the text shows 1.
    if (pw::Text* text = txtLevel.Get()) text->text = LevelText((match ? match->level : 0) + 1);
    gameObject()->SetActive(true);
}

void PanelInGame::OnBack() {
    GameManager* match = GameManager::instance.Get();
    if (match && match->isGamePlaying) OnBtnHome();
}

void PanelInGame::OnBtnHome() {
    const GameManager* match = GameManager::instance.Get();
    // An empty optional tells MatchOutcome that there was no match, which a plain 0 could not,
    // since 0 is the first level.
    const std::optional<int> level = match ? std::optional<int>(match->level) : std::nullopt;
    // Level and island are read now, while the match being left still exists; the reload comes
    // later, inside the callback.
    MatchOutcome::PlayerQuit(level, MatchOutcome::IslandReached(match ? match->player.Get() : nullptr), [this] {
        reload.Run([] {
            if (pw::Runtime* rt = pw::Runtime::Current()) rt->LoadScene("Main");
            if (CanvasManager* canvas = Require<CanvasManager>()) {
                canvas->ShowPanel(PanelKind::Home);
                canvas->HidePanel(PanelKind::EndGame);
            }
        });
        // Sits inside the callback, so the panel stays up until MatchOutcome calls back.
        gameObject()->SetActive(false);
    });
}
