/*
 * Builds the instruction card in code: a root with canvas group, popup component and animator,
 * then the card with its title, numbered steps and two buttons. The confirm button, the close
 * button and the back action all end in OnCloseClick, so there is one way out whichever input is
 * used. Labels are created empty and carry a text table key, while the step digits are written
 * directly.
 */
#include "content/HowToPlayPopup.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/UiBuilder.h"
#include "localisation/AutoChangeText.h"
#include "screens/FocusOnShow.h"

namespace {

constexpr pw::Color kCard = pw::Color::FromBytes(250, 252, 255);
constexpr pw::Color kInk = pw::Color::FromBytes(28, 44, 72);
constexpr pw::Color kBadge = pw::Color::FromBytes(70, 140, 225);
constexpr pw::Color kButton = pw::Color::FromBytes(255, 170, 40);

struct Step {
    const char* number;
    const char* key;
};
// Build loops over exactly three entries, so a new step needs that bound changed and more room on
// the card: a fourth would start at -790 and reach into the confirm button.
constexpr Step kSteps[] = {{"1", "htp_run"}, {"2", "htp_bridge"}, {"3", "htp_win"}};

// A text whose words come from the text table, in the current language's font.
pw::Text* LocalisedText(const char* name, pw::Transform* parent, const char* key, int size, pw::Color color) {
    pw::Text* text = pw::UiBuilder::CreateText(name, parent, "", size, color);
    text->gameObject()->AddComponent<AutoChangeText>()->id_text = key;
    return text;
}

// Adds one row, a round badge with its digit and the step's text beside it, with y as the row's
// top measured from the card's top edge.
void AddStep(pw::Transform* card, const Step& step, float y) {
    pw::Image* badge =
        pw::UiBuilder::CreateImage(std::string("Badge") + step.number, card, pw::Sprite::CircleShape(), kBadge);
    // The text is 170 high and the badge 96; half the difference, 37, brings their middles to the
    // same height.
    pw::RectTransform::Of(badge->gameObject())->AnchorAt({0, 1}, {96, 96}, {60, y - 37});
    pw::Text* digit = pw::UiBuilder::CreateText("txtNumber", badge->transform(), step.number, 56);
    digit->fontStyle = pw::FontStyle::Bold;
    pw::RectTransform::Of(digit->gameObject())->StretchToParent();
    pw::Text* text = LocalisedText("txtStep", card, step.key, 44, kInk);
    text->alignment = pw::TextAnchor::MiddleLeft;
    // Longer translations shrink from 44 to no less than 26 to stay within the box.
    text->bestFit = true;
    text->minSize = 26;
    text->maxSize = 44;
    pw::RectTransform::Of(text->gameObject())->AnchorAt({0, 1}, {680, 170}, {190, y});
}

// Creates the show and hide clips, which play once, and a looping idle clip. The popup and the
// controller share the first two, and each state is added under its clip's name, so that name also
// finds the state.
std::shared_ptr<pw::AnimatorController> Clips(HowToPlayPopup& popup) {
    popup.showAnimationClip =
        std::make_shared<pw::AnimationClip>("HowToPlay_Show", HowToPlayPopup::kShowSeconds, false);
    popup.hideAnimationClip =
        std::make_shared<pw::AnimationClip>("HowToPlay_Hide", HowToPlayPopup::kHideSeconds, false);
    auto controller = std::make_shared<pw::AnimatorController>();
    controller->AddState("HowToPlay_Idle", std::make_shared<pw::AnimationClip>("HowToPlay_Idle", 1.0f, true));
    controller->AddState(popup.showAnimationClip->name, popup.showAnimationClip);
    controller->AddState(popup.hideAnimationClip->name, popup.hideAnimationClip);
    return controller;
}

}  // namespace

pw::GameObject* HowToPlayPopup::Build(pw::Runtime&) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel(kTemplateName, nullptr);
    pw::GameObject* go = root->gameObject();
    go->AddComponent<pw::CanvasGroup>();
    auto* popup = go->AddComponent<HowToPlayPopup>();
    auto* animator = go->AddComponent<pw::Animator>();
    animator->updateMode = pw::AnimatorUpdateMode::UnscaledTime;  // animates over a paused game too
    // The popup component must exist by now, because Clips stores the show and hide clips in it.
    animator->SetController(Clips(*popup));

    pw::Image* card = pw::UiBuilder::CreateImage("Card", go->transform(), pw::Sprite::Rounded(56), kCard);
    pw::RectTransform::Of(card->gameObject())->AnchorAt({0.5f, 0.5f}, {920, 1000});
    pw::Text* title = LocalisedText("txtTitle", card->transform(), "how_to_play", 76, kInk);
    title->fontStyle = pw::FontStyle::Bold;
    title->bestFit = true;
    title->minSize = 40;
    title->maxSize = 76;
    // A centred title 620 wide leaves 150 on each side of the 920 card, and the close button uses
    // 110 of that.
    pw::RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 1}, {620, 130}, {0, -50});  // clear of the close button
    // Rows start at -220, -410 and -600. The last ends at -770, 30 above the confirm button, whose
    // top is 200 from the card's lower edge.
    for (int i = 0; i < 3; ++i) AddStep(card->transform(), kSteps[i], -220.0f - 190.0f * float(i));

    pw::Button* ok = pw::UiBuilder::CreateButton(
        "btnOk", card->transform(), "", [popup] { popup->OnCloseClick(); }, pw::Sprite::Rounded(48));
    ok->GetComponent<pw::Image>()->color = kButton;
    pw::RectTransform::Of(ok->gameObject())->AnchorAt({0.5f, 0}, {520, 140}, {0, 60});
    pw::Text* label = LocalisedText("txtOk", ok->transform(), "got_it", 60, pw::Color::White());
    label->fontStyle = pw::FontStyle::Bold;
    label->bestFit = true;
    label->minSize = 30;
    label->maxSize = 60;
    pw::RectTransform::Of(label->gameObject())->StretchToParent(20, 0, 20, 0);

    pw::Button* close = pw::UiBuilder::CreateButton(
        "btnClose", card->transform(), "", [popup] { popup->OnCloseClick(); }, pw::Sprite::NamedIcon("close"));
    close->GetComponent<pw::Image>()->color = kInk;
    pw::RectTransform::Of(close->gameObject())->AnchorAt({1, 1}, {80, 80}, {-30, -30});
    // Enter or the A button answers "Got it"; Escape or B closes the card too.
    go->AddComponent<FocusOnShow>()->target = ok;
    // Sits on the root beside the popup component, not on the card.
    go->AddComponent<pw::BackAction>([popup] { popup->OnCloseClick(); });
    return go;
}
