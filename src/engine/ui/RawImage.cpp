/*
 * Checks on each Sync whether the texture is ready and gives the fallback object the opposite
 * active state.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/RenderWorld.h"

namespace pw {

void RawImage::SetTexture(RenderTextureId id) {
    texture_ = id;
    Sync();
}

void RawImage::Sync() {
    showing_ = RenderWorld::Current().textures.IsReady(texture_);
    if (GameObject* f = fallback.Get(); f && f->activeSelf() == showing_) f->SetActive(!showing_);
}

}  // namespace pw
