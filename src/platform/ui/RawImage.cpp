/*
 * Polls the texture's readiness and switches between it and the fallback.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/RenderWorld.h"

namespace pw {

void RawImage::SetTexture(RenderTextureId id) {
    texture_ = id;
    Sync();
}

void RawImage::Sync() {
    showing_ = RenderWorld::Instance().textures.IsReady(texture_);
    // Equal flags mean both or neither would show, so SetActive runs only then.
    if (GameObject* f = fallback.Get(); f && f->activeSelf() == showing_) f->SetActive(!showing_);
}

}  // namespace pw
