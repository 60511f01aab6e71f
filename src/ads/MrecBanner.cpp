/*
 * Builds the round button that closes the MREC and passes its click on to onClose.
 */
#include "ads/MrecBanner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"

namespace {
// Where the bottom-centre MREC (300 × 250 dp) ends on the 1080 × 1920 canvas, roughly.
constexpr float kMrecTop = 760;
// Matches a scale of about 3 canvas units per dp: 300 × 3 = 900, half of which is 450, while 250 ×
// 3 = 750 lies just below kMrecTop.
constexpr float kMrecHalfWidth = 450;
}  // namespace

MrecBanner* MrecBanner::Create(pw::Transform* canvas) {
    pw::Button* button = pw::UiBuilder::CreateButton("MrecClose", canvas, "X", {}, pw::Sprite::CircleShape());
    pw::RectTransform::Of(button->gameObject())->AnchorAt({0.5f, 0}, {80, 80}, {kMrecHalfWidth, kMrecTop});
    auto* close = button->gameObject()->AddComponent<MrecBanner>();
    pw::Ref<MrecBanner> self = close;
    button->onClick.Subscribe([self] {
        if (MrecBanner* m = self.Get()) m->OnClose();
    });
    button->gameObject()->SetActive(false);
    return close;
}

void MrecBanner::OnClose() {
    if (onClose) onClose();
    gameObject()->SetActive(false);
}
