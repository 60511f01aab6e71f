/*
 * Builds the popup canvas and the input objects, and links the two. RegisterPopupLayer hands the
 * template registry builder functions under fixed names, and BuildPopupManager is the one that
 * makes the canvas. BuildTouchAndPopups registers first, then gives the gesture manager
 * PopupShowing as its test for an open popup.
 */
#include "content/TouchAndPopups.h"

#include "content/HowToPlayLauncher.h"
#include "content/HowToPlayPopup.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiBuilder.h"
#include "racers/HandleInput.h"
#include "racers/InputManager.h"
#include "screens/PopupManager.h"

namespace content {

namespace {

// Black at alpha 0.6 lets 40% of the scene's brightness through.
constexpr pw::Color kBackdrop{0, 0, 0, 0.6f};

pw::GameObject* BuildPopupManager(pw::Runtime& rt) {
    pw::Canvas* canvas = pw::UiBuilder::CreateCanvas("PopupCanvas", kPopupCanvasOrder);
    pw::RectTransform* container = pw::UiBuilder::CreatePanel("Popups", canvas->transform());
    // The backdrop catches the pointer, so nothing under an open popup can be pressed.
    pw::Image* backdrop =
        pw::UiBuilder::CreateImage("Backdrop", container->transform(), pw::Sprite::Plain(), kBackdrop);
    pw::RectTransform::Of(backdrop->gameObject())->StretchToParent();
    backdrop->gameObject()->SetActive(false);
    auto* manager = canvas->gameObject()->AddComponent<PopupSystem::PopupManager>();
    manager->canvas = canvas;
    manager->parent = container->transform();
    manager->transparent = backdrop;
    // The lookup happens while the manager is being built, so HowToPlayPopup's template has to be
    // registered by then; RegisterPopupLayer registers it first.
    manager->popupTemplates = {
        PopupSystem::PopupTemplate::Of<HowToPlayPopup>(rt.templates().Find(HowToPlayPopup::kTemplateName))};
    return canvas->gameObject();
}

// Looks the manager up on each call, so it answers false while none exists.
bool PopupShowing() {
    const PopupSystem::PopupManager* popups = PopupSystem::PopupManager::instance.Get();
    return popups && popups->hasPopupShowing;
}

}  // namespace

// The Has checks make a repeated call harmless: a name already registered keeps its builder.
void RegisterPopupLayer(pw::Runtime& rt) {
    pw::TemplateRegistry& templates = rt.templates();
    if (!templates.Has(HowToPlayPopup::kTemplateName))
        templates.Register(HowToPlayPopup::kTemplateName, HowToPlayPopup::Build);
    if (!templates.Has(PopupSystem::PopupManager::kResourceName))
        templates.Register(PopupSystem::PopupManager::kResourceName, BuildPopupManager);
}

void BuildTouchAndPopups(pw::Runtime& rt, pw::GameObject* root) {
    RegisterPopupLayer(rt);
    auto* input = rt.CreateObject("InputManager", root->transform())->AddComponent<InputManager>();
    input->dragThreshold = InputManager::ThresholdFromSettings();
    // Gestures end while a popup is up: its backdrop owns the screen.
    input->isShowPopup = PopupShowing;
    rt.CreateObject("HowToPlayLauncher", root->transform())->AddComponent<HowToPlayLauncher>();
}

// Has no parent, unlike the objects above, so it does not hang under the managers' root.
void BuildSceneTouchHandler(pw::Runtime& rt) { rt.CreateObject("HandleInput")->AddComponent<HandleInput>(); }

}  // namespace content
