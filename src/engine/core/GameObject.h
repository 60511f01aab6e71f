#pragma once
// A scene object: a name, a tag, a physics layer, an active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace pw {

class Component;
class Transform;
class Runtime;

class GameObject : public Object {
public:
    explicit GameObject(std::string objectName);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform* transform() const { return transform_.get(); }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer by name; an unknown name logs an error and changes nothing.
    void SetLayer(std::string_view layerName);
    // Sets the tag; an unknown tag logs an error and changes nothing.
    void SetTag(std::string_view tagName);
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date when this object or an ancestor is switched or re-parented, so the
    // frame's many checks cost a read rather than a walk up the parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Which scene holds it (roots carry it; children share their root's).
    int scene() const;
    bool isCreatedInactive() const { return !everActive_; }

private:
    friend class Runtime;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);
    void RefreshActiveInHierarchy();

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    int scene_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool everActive_ = false;
    int slot_ = -1;  // index in the runtime's object list
};

}  // namespace pw

template <class T>
T* pw::GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void pw::GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* pw::GameObject::GetComponentInParent() const {
    for (Transform* t = transform_.get(); t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* pw::Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
