#pragma once
// Named builders of object hierarchies (what a designer calls a prefab). Every copy runs the
// builder anew, so copies never share state.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace pw {

class GameObject;
class Runtime;
class Transform;

struct Template {
    std::string name;
    std::function<GameObject*(Runtime&)> build;
};

class TemplateRegistry {
public:
    explicit TemplateRegistry(Runtime& runtime) : runtime_(runtime) {}

    void Register(std::string name, std::function<GameObject*(Runtime&)> build);
    // The template, or null with an error logged when none has that name.
    const Template* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return templates_.count(std::string(name)) != 0; }

    // A new copy, awake once fully built; null (with an error) for an unknown name.
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    // A new copy switched off before it wakes: none of its components runs until it is first
    // switched on, which then goes as for a copy made at that moment.
    GameObject* InstantiateInactive(const Template& t);

private:
    Runtime& runtime_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

}  // namespace pw
