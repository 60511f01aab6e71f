#include "screens/PanelAdsBlock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Yielders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/UiBuilder.h"
#include "localisation/AutoChangeFont.h"
#include "localisation/AutoChangeText.h"

namespace {
constexpr pw::Color kDim{0, 0, 0, 0.75f};
constexpr pw::Color kRing{1, 1, 1, 0.85f};
constexpr pw::Color kDisc{0.1f, 0.16f, 0.28f, 0.9f};
}  // namespace

PanelAdsBlock* PanelAdsBlock::Create(pw::Transform* canvas) {
    pw::RectTransform* root = pw::UiBuilder::CreatePanel("AdsSplash", canvas);
    pw::GameObject* go = root->gameObject();
    go->SetActive(false);
    // The dim image catches the pointer, so nothing under the overlay can be pressed.
    pw::Image* dim = pw::UiBuilder::CreateImage("Dim", go->transform(), pw::Sprite::Plain(), kDim);
    pw::RectTransform::Of(dim->gameObject())->StretchToParent();
    pw::Text* title = pw::UiBuilder::CreateText("txtTitle", go->transform(), "", 64);
    title->fontStyle = pw::FontStyle::Bold;
    title->bestFit = true;
    title->minSize = 32;
    title->maxSize = 64;
    AutoChangeText::Attach(title, "ad_coming");
    pw::RectTransform::Of(title->gameObject())->AnchorAt({0.5f, 0.5f}, {940, 140}, {0, 260});
    // A dark disc with a ring around the countdown digits.
    pw::Image* disc = pw::UiBuilder::CreateImage("Disc", go->transform(), pw::Sprite::CircleShape(), kDisc);
    disc->raycastTarget = false;
    pw::RectTransform::Of(disc->gameObject())->AnchorAt({0.5f, 0.5f}, {330, 330}, {0, -40});
    pw::Image* ring = pw::UiBuilder::CreateImage("Ring", go->transform(), pw::Sprite::RingShape(14), kRing);
    ring->raycastTarget = false;
    ring->type = pw::ImageType::Filled;
    ring->fillMethod = pw::FillMethod::Radial360;
    ring->fillOrigin = int(pw::FillOrigin::Top);
    pw::RectTransform::Of(ring->gameObject())->AnchorAt({0.5f, 0.5f}, {330, 330}, {0, -40});
    pw::Text* digits = pw::UiBuilder::CreateText("txtCooldown", go->transform(), "1", 200);
    digits->fontStyle = pw::FontStyle::Bold;
    digits->gameObject()->AddComponent<AutoChangeFont>();
    pw::RectTransform::Of(digits->gameObject())->AnchorAt({0.5f, 0.5f}, {400, 260}, {0, -40});
    // The ad cannot be skipped: Back does nothing while the overlay is up.
    go->AddComponent<pw::BackAction>([] {});
    auto* panel = go->AddComponent<PanelAdsBlock>();
    panel->txtCooldown = digits;
    panel->imgRing = ring;
    return panel;
}

void PanelAdsBlock::OnEnable() {
    // Drawn over every other panel of the canvas, whichever were added after it.
    transform()->SetAsLastSibling();
    Cooldown();
}

void PanelAdsBlock::Cooldown() { StartCoroutine(CooldownSequence()); }

// The digits are the whole seconds left, so a one-second overlay shows "1" while its ring runs
// out, and a longer one counts down to its last second; the text changes only with the digit.
pw::Sequence PanelAdsBlock::CooldownSequence() {
    const float total = std::max(showSeconds, 0.0f);
    float left = total;
    int shown = -1;
    while (true) {
        ShowLeft(left, shown);
        if (pw::Image* ring = imgRing.Get()) ring->SetFillAmount(total > 0 ? left / total : 0.0f);
        if (left <= 0) co_return;
        co_await pw::NextFrame{};
        left = std::max(left - pw::Time::deltaTime(), 0.0f);
    }
}

void PanelAdsBlock::ShowLeft(float left, int& shown) {
    const int digit = int(std::ceil(left - 1e-4f));
    if (digit == shown) return;
    shown = digit;
    if (pw::Text* text = txtCooldown.Get()) text->text = std::to_string(digit);
}
