/*
 * Requests one snapshot per skin when the component wakes and releases the textures when it is
 * destroyed. Each model is instantiated under an inactive stand, posed, and passed as the subject
 * of a request with the shared framing.
 */
#include "content/SkinThumbnails.h"

#include "content/SkinModels.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderWorld.h"

namespace content {

// Looks the texture up by SkinIcon, while Awake requests it by the skin's own icon field, so the
// two strings must agree for the picture to be found.
pw::RenderTextureId SkinThumbnails::TextureOf(PlayerSkin skin) {
    return pw::RenderWorld::Current().textures.IdOf(SkinIcon(int(skin)));
}

pw::SnapshotRequest SkinThumbnails::Framing() {
    pw::SnapshotRequest r;
    r.width = r.height = kPictureSize;
    r.viewEuler = {8, 200, 0};
    r.fieldOfView = 20;
    r.margin = 0.03f;
    r.lightEuler = {45, 215, 0};
    return r;
}

void SkinThumbnails::Awake() {
    pw::Runtime* rt = pw::Runtime::Current();
    if (!rt) return;
    // The models never wake: no camera sees them and they cost nothing per frame.
    pw::GameObject* stand = rt->CreateObject("Models", transform());
    stand->SetActive(false);
    pw::RenderTextures& textures = pw::RenderWorld::Current().textures;
    for (const SkinInfo& skin : skins) {
        if (!skin.model) continue;
        pw::GameObject* model = rt->templates().Instantiate(*skin.model, stand->transform());
        if (!model) continue;
        // The flag includes inactive objects, needed because the stand is switched off. Advancing
        // by zero applies the pose without moving time on.
        if (auto* anim = model->GetComponentInChildren<pw::Animator>(true)) anim->Advance(0);  // the idle pose
        pw::SnapshotRequest request = Framing();
        request.subject = model;
        textures_.push_back(textures.Request(skin.icon, std::move(request)));
    }
}

void SkinThumbnails::OnDestroy() {
    for (pw::RenderTextureId id : textures_) pw::RenderWorld::Current().textures.Release(id);
    textures_.clear();
}

}  // namespace content
