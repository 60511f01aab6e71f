#pragma once
// The skins' pictures for the shop and the skin offer: a copy of every skin model, held out of
// the world in its idle pose, photographed once into the render texture named after the skin's
// icon. Headless nothing is drawn and the panels keep their drawn portraits.
#include <vector>

#include "core/PlayerSkin.h"
#include "core/SkinInfo.h"
#include "engine/core/Component.h"
#include "engine/render/RenderTextures.h"
#include "engine/render/SnapshotRequest.h"

namespace content {

class SkinThumbnails : public pw::Component {
public:
    static constexpr int kPictureSize = 384;  // pixels: sharp on the offer's card at full HD

    // Set by the scene data before it wakes: the skins to photograph.
    std::vector<SkinInfo> skins;

    // The texture that shows the skin, whether or not it is drawn yet.
    static pw::RenderTextureId TextureOf(PlayerSkin skin);
    // How every skin is photographed: from the front a little to its right, lit from the upper
    // left, on a clear background.
    static pw::SnapshotRequest Framing();

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<pw::RenderTextureId> textures_;
};

}  // namespace content
