#pragma once
// The skin preview: its own camera, stage and model, shown by the shop and the skin offer. It
// swaps the preview model for a skin's model in the running pose, with or without the unlock
// sparkle.
#include "core/PlayerSkin.h"
#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace pw {
class Animator;
class GameObject;
class Transform;
}  // namespace pw

class CameraDirector : public SingletonComponent<CameraDirector> {
public:
    static constexpr int kPreviewStage = 1;  // the running pose

    pw::Ref<pw::Animator> anim;         // the preview model's animator
    pw::Ref<pw::Transform> transModel;  // the preview model (empty: the animator's object)
    pw::Ref<pw::GameObject> objFx;      // the unlock effect
    pw::Ref<pw::GameObject> objLayout;  // camera, stage and model

    // Shows the preview with that skin. A skin without a record (or without a model) leaves the
    // preview model as it was.
    void SetSkin(PlayerSkin skinId, bool isShowFx);
    void OnHide();

private:
    void SwapModel(const struct SkinInfo& skin);
};
