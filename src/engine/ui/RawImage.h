#pragma once
// A UI image showing a render texture (a snapshot the front-end draws). Until the texture is
// ready it draws nothing and keeps `fallback` shown instead (usually a drawing of shapes in its
// place); once the texture is ready the fallback is hidden. Headless, no texture is ever ready,
// so the fallback stays. The colour tints the picture (its alpha included).
#include "engine/core/Ref.h"
#include "engine/render/RenderTextures.h"
#include "engine/ui/Graphic.h"

namespace pw {

class RawImage : public Graphic {
public:
    Ref<GameObject> fallback;

    GraphicKind kind() const override { return GraphicKind::RawImage; }
    RenderTextureId texture() const { return texture_; }
    // Shows that texture (0: none), or the fallback until it is ready.
    void SetTexture(RenderTextureId id);
    // The texture is drawn in place of the fallback (as of this frame's late update).
    bool showing() const { return showing_; }

    void OnEnable() override { Sync(); }
    void LateUpdate() override { Sync(); }

private:
    void Sync();

    RenderTextureId texture_ = 0;
    bool showing_ = false;
};

}  // namespace pw
