#pragma once
// The skin offer after a won match: previews one unowned skin and gives it for a rewarded
// advertisement. The decline button appears after 2 s; either way the stored step (the
// reload of the game scene) runs when the offer closes. The claim button has the keyboard and
// gamepad focus when it opens; the back key declines once the decline button shows.
#include <functional>

#include "core/PlayerSkin.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTextures.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace pw {
class Transform;
}

class PanelUnlockSkin : public pw::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float kNoThanksDelay = 2.0f;

    pw::Ref<pw::GameObject> objNoThanks;
    pw::Ref<pw::Text> txtTitle, txtSkin;
    pw::Ref<pw::Image> imgSkin;         // the drawn portrait, shown until the picture is ready
    pw::Ref<pw::RawImage> imgPicture;   // the skin's picture
    Callback action_;
    PlayerSkin skinId = PlayerSkin::Skin_0;

    // --- Set by the scene data ---
    // The skin preview (shown with its unlock effect) and its hiding.
    std::function<void(PlayerSkin, bool)> showPreview;
    std::function<void()> hidePreview;
    // Puts the skin on the player's racer: owned, worn and saved.
    std::function<void(PlayerSkin)> wearSkin;
    // The skin's name and colour on the offer's card.
    std::function<std::string(PlayerSkin)> skinTitle;
    std::function<pw::Color(PlayerSkin)> skinColor;
    // The render texture with the skin's picture.
    std::function<pw::RenderTextureId(PlayerSkin)> skinPicture;

    static PanelUnlockSkin* Create(pw::Transform* canvas);

    void OnShow(Callback c, PlayerSkin skin);
    void BtnUnLock();
    void ClaimSkin();
    void BtnNoThanks();
    // The back key: "No, thanks" once it shows, nothing before.
    void OnBack();

private:
    void Close();
};
