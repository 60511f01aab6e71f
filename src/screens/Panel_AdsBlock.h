#pragma once
// The overlay shown for a moment before an interstitial: a dim screen over the game with a
// countdown. The countdown starts each time the overlay is shown.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace pw {
class Transform;
}

class Panel_AdsBlock : public pw::Component {
public:
    static constexpr int kCountFrom = 5;

    pw::Ref<pw::Text> txtCooldown;

    // A full-screen dim panel with the countdown digits, created inactive under the canvas.
    static Panel_AdsBlock* Create(pw::Transform* canvas);

    void OnEnable() override;
    void Cooldown();

private:
    pw::Sequence ie_Cooldown();
};
