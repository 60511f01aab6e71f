#pragma once
// The overlay shown for a moment before an interstitial: a dim screen over the game with a
// countdown of the time it stays up (whole seconds left, and a ring that drains). The countdown
// starts each time the overlay is shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pw {
class Transform;
}

class PanelAdsBlock : public pw::Component {
public:
    pw::Ref<pw::Text> txtCooldown;
    pw::Ref<pw::Image> imgRing;
    // Game seconds the overlay stays up once shown; the canvas sets it before showing it.
    float showSeconds = 1.0f;

    // A full-screen dim panel with the countdown digits, created inactive under the canvas.
    static PanelAdsBlock* Create(pw::Transform* canvas);

    void OnEnable() override;
    void Cooldown();

private:
    pw::Sequence CooldownSequence();
    void ShowLeft(float left, int& shown);
};
