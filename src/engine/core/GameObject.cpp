/*
 * Keeps an object's active, layer, tag and scene state, and tells the runtime when a change should
 * reach components. Switching or re-parenting first refreshes the cached activeInHierarchy_ flags
 * down the tree and only then calls Runtime::OnActiveChanged, so hooks already read the new flags.
 * With no current Runtime the flags still change, but no hooks run.
 */
#include "engine/core/GameObject.h"

#include "engine/Log.h"
#include "engine/core/Runtime.h"

namespace pw {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(std::make_unique<Transform>()) {
    transform_->gameObject_ = this;
}

GameObject::~GameObject() = default;

// Reads just the parent's cached flag, so the parent must be refreshed first and the recursion
// goes top down. A child with activeSelf_ false stays inactive under a newly active parent, which
// ends its branch.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    const bool active = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // nothing below can change either
    activeInHierarchy_ = active;
    for (int i = 0; i < transform_->childCount(); ++i) transform_->GetChild(i)->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (Runtime* rt = Runtime::Current()) rt->OnActiveChanged(this);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    RefreshActiveInHierarchy();
    if (wasActiveInHierarchy != activeInHierarchy())
        if (Runtime* rt = Runtime::Current()) rt->OnActiveChanged(this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= 32) {
        Log::Error("[physics] layer " + std::to_string(layer) + " is outside 0..31; '" + name + "' keeps its layer");
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayer(std::string_view layerName) {
    Runtime* rt = Runtime::Current();
    int layer = rt ? rt->tagsAndLayers().NameToLayer(layerName) : -1;
    if (layer >= 0) layer_ = layer;
}

void GameObject::SetTag(std::string_view tagName) {
    Runtime* rt = Runtime::Current();
    if (rt && !rt->tagsAndLayers().IsTag(tagName)) {
        Log::Error("[scene] unknown tag '" + std::string(tagName) + "'; '" + name + "' keeps its tag");
        return;
    }
    tag = std::string(tagName);
}

// DontDestroyOnLoad marks the root alone, so a child's own scene_ may differ from the answer here.
int GameObject::scene() const {
    const Transform* t = transform_.get();
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

// The back pointer and ownership are set before the runtime is told, because that call may run
// Awake at once.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (Runtime* rt = Runtime::Current()) rt->OnComponentAttached(c);
}

}  // namespace pw
