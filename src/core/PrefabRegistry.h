#pragma once
// The game's template registry component: a designer's list of (id, template) records, looked
// up by id. The map is rebuilt every time the component is enabled.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/TemplateRegistry.h"

class PrefabRegistry : public SingletonComponent<PrefabRegistry> {
public:
    struct Record {
        std::string id;
        const pw::Template* prefab = nullptr;
    };
    std::vector<Record> prefabs;

    void OnEnable() override;
    // The template with that id; null, with the id logged, when there is none.
    const pw::Template* Get(std::string_view id) const;

private:
    std::map<std::string, const pw::Template*, std::less<>> byId_;
};
