/*
 * Stores builder functions by name and runs them to make copies of object hierarchies. Each way of
 * instantiating brackets its work between BeginBuild and EndBuild on the runtime, so that
 * parenting, placement or switching off is done before the build closes. A missing builder, or one
 * that returns null, gives a null copy.
 */
#include "engine/core/TemplateRegistry.h"

#include "engine/Log.h"
#include "engine/core/Runtime.h"

namespace pw {

void TemplateRegistry::Register(std::string name, std::function<GameObject*(Runtime&)> build) {
    auto t = std::make_unique<Template>();
    t->name = name;
    t->build = std::move(build);
    // Registering a name again replaces and destroys the earlier Template, so pointers obtained
    // from Find for that name must not be kept across it.
    templates_[std::move(name)] = std::move(t);
}

const Template* TemplateRegistry::Find(std::string_view name) const {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second.get();
    Log::Error("[scene] unknown template '" + std::string(name) + "'; register it before making copies");
    return nullptr;
}

GameObject* TemplateRegistry::Instantiate(std::string_view name, Transform* parent) {
    const Template* t = Find(name);
    return t ? Instantiate(*t, parent) : nullptr;
}

GameObject* TemplateRegistry::Instantiate(const Template& t, Transform* parent) {
    runtime_.BeginBuild();
    GameObject* root = t.build ? t.build(runtime_) : nullptr;
    // With false, the local values set by the builder are kept and now count relative to the
    // parent.
    if (root && parent) root->transform()->SetParent(parent, false);
    runtime_.EndBuild();
    return root;
}

GameObject* TemplateRegistry::InstantiateInactive(const Template& t) {
    runtime_.BeginBuild();
    GameObject* root = t.build ? t.build(runtime_) : nullptr;
    // Has to come before EndBuild, or the copy would wake while still active.
    if (root) root->SetActive(false);
    runtime_.EndBuild();
    return root;
}

GameObject* TemplateRegistry::Instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                                          Transform* parent) {
    runtime_.BeginBuild();
    GameObject* root = t.build ? t.build(runtime_) : nullptr;
    if (root) {
        if (parent) root->transform()->SetParent(parent, false);
        // Position and rotation are in world space and are converted through the current parent,
        // so this must follow SetParent.
        root->transform()->SetPositionAndRotation(position, rotation);
    }
    runtime_.EndBuild();
    return root;
}

}  // namespace pw
