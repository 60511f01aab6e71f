#pragma once
// The in-match panel: the level number and a home button that abandons the match (an
// interstitial, the analytics "quit" and the reload of the game scene behind the curtain). The
// back key does the same; the arrow keys steer, so they never move the focus onto the button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "screens/SceneReload.h"

namespace pw {
class Transform;
}

class PanelInGame : public pw::Component {
public:
    pw::Ref<pw::Text> txtLevel;
    SceneReload reload;

    // The panel's art at the 1080 × 1920 reference, created hidden under the canvas.
    static PanelInGame* Create(pw::Transform* canvas);

    void Open();
    void OnBtnHome();
    // The back key: home, while the match runs (not over its end).
    void OnBack();
};
