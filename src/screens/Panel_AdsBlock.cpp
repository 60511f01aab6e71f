/*
 * Builds the countdown overlay and runs its digits. Create leaves it hidden; activating the object
 * triggers OnEnable, which lifts it above its siblings and starts the coroutine that rewrites the
 * digits. The countdown only changes the text: hiding the overlay is left to whoever showed it.
 */
#include "screens/Panel_AdsBlock.h"

#include <string>

#include "core/Yielders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiBuilder.h"

namespace {
constexpr pw::Color kDim{0, 0, 0, 0.75f};
}  // namespace

Panel_AdsBlock* Panel_AdsBlock::Create(pw::Transform* canvas) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel("AdsSplash", canvas);
    pw::GameObject* go = root->gameObject();
    // Hidden before the component is added, so OnEnable does not start a countdown during the
    // build.
    go->SetActive(false);
    // The dim image catches the pointer, so nothing under the overlay can be pressed.
    pw::Image* dim = pw::UiBuilder::CreateImage("Dim", go->transform(), pw::Sprite::Plain(), kDim);
    pw::RectTransform::Of(dim->gameObject())->StretchToParent();
    pw::Text* title = pw::UiBuilder::CreateText("txtTitle", go->transform(), "Ad starting in", 64);
    pw::RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 0.5f}, {900, 120}, {0, 180});
    pw::Text* digits = pw::UiBuilder::CreateText("txtCooldown", go->transform(), std::to_string(kCountFrom), 200);
    digits->fontStyle = pw::FontStyle::Bold;
    pw::RectTransform::Of(digits->gameObject())->AnchorAt({0.5f, 0.5f}, {400, 260}, {0, -40});
    auto* panel = go->AddComponent<Panel_AdsBlock>();
    panel->txtCooldown = digits;
    return panel;
}

void Panel_AdsBlock::OnEnable() {
    // Drawn over every other panel of the canvas, whichever were added after it.
    transform()->SetAsLastSibling();
    Cooldown();
}

void Panel_AdsBlock::Cooldown() { StartCoroutine(ie_Cooldown()); }

pw::Sequence Panel_AdsBlock::ie_Cooldown() {
    // Zero is shown too: from 5 the digits are 5, 4, 3, 2, 1, 0, six waits of one second each.
    for (int i = kCountFrom; i >= 0; --i) {
        if (pw::Text* text = txtCooldown.Get()) text->text = std::to_string(i);
        co_await Yielders::Get(1.0f);
    }
}
