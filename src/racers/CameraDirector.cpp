/*
 * Replaces the model on a preview stage with a fresh instance of the chosen skin's model. SetSkin
 * shows the stage, looks the skin up and hands it to SwapModel, which gives the new instance the
 * old one's place and then points transModel and anim at it, so the next swap starts from the
 * right object.
 */
#include "racers/CameraDirector.h"

#include "core/DataManager.h"
#include "core/Require.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {

const SkinInfo* FindSkin(PlayerSkin id) {
    const DataManager* data = Require<DataManager>();
    if (!data) return nullptr;
    for (const SkinInfo& skin : data->skinRegister.listSkin)
        if (skin.id == id) return &skin;
    return nullptr;
}

// The preview camera sees only its own layer: a new model joins the layer of its stage.
void SetLayerDeep(pw::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (pw::Transform* child : go->transform()->children()) SetLayerDeep(child->gameObject(), layer);
}

}  // namespace

void CameraDirector::SetSkin(PlayerSkin skinId, bool isShowFx) {
    if (objLayout) objLayout->SetActive(true);
    const SkinInfo* skin = FindSkin(skinId);
    if (!skin || !skin->model) return;
    SwapModel(*skin);
    if (objFx) objFx->SetActive(isShowFx);
}

namespace {
void SetLayerRecursive(pw::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (pw::Transform* child : go->transform()->children()) SetLayerRecursive(child->gameObject(), layer);
}
}  // namespace

void CameraDirector::SwapModel(const SkinInfo& skin) {
    pw::Runtime* rt = pw::Runtime::Current();
    if (!rt) return;
    // transModel wins over the animator's object; with neither, the new model goes under
    // objLayout.
    pw::Transform* current = transModel ? transModel.Get() : anim ? anim->transform() : nullptr;
    pw::Transform* parent = current ? current->parent() : (objLayout ? objLayout->transform() : nullptr);
    // Instantiating before the old model is destroyed means that a failure here leaves the old
    // preview standing.
    pw::GameObject* model = rt->templates().Instantiate(*skin.model, parent);
    if (!model) return;
    // The preview camera draws only the rig's layer: the new model joins it.
    const pw::GameObject* layerOf = current ? current->gameObject() : objLayout.Get();
    if (layerOf) SetLayerRecursive(model, layerOf->layer());
    pw::Transform* t = model->transform();
    if (parent) SetLayerDeep(model, parent->gameObject()->layer());
    t->SetLocalScale({1, 1, 1});
    // The pose has to be read before DestroyImmediate, which removes the old model at once.
    if (current) {
        t->SetLocalRotation(current->localRotation());
        t->SetLocalPosition(current->localPosition());
        pw::Object::DestroyImmediate(current->gameObject());
    }
    transModel = t;
    anim = model->GetComponentInChildren<pw::Animator>();
    if (anim) anim->SetInteger("stage", kPreviewStage);
}

void CameraDirector::OnHide() {
    if (objLayout) objLayout->SetActive(false);
}
