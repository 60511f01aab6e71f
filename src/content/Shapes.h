#pragma once
// Building blocks of the templates: one primitive on a child object, and a group of
// primitives of one look merged into one mesh once, when the template is registered.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"

namespace pw {
class GameObject;
class Runtime;
class Transform;
}  // namespace pw

namespace content {

// A primitive child with a renderer: unit mesh of `kind` scaled to `size`.
pw::GameObject* Shape(pw::Runtime& rt, const std::string& name, pw::Transform* parent, pw::MeshKind kind,
                      const pw::Material& look, pw::Vec3 pos, pw::Vec3 size, pw::Vec3 euler = {});
// An empty child at a local position.
pw::GameObject* Point(pw::Runtime& rt, const std::string& name, pw::Transform* parent, pw::Vec3 pos);

// Primitives of one look, merged on Build().
class MeshGroup {
public:
    void Add(pw::MeshKind kind, pw::Vec3 pos, pw::Vec3 size, pw::Vec3 euler = {});
    bool empty() const { return parts_.empty(); }
    std::shared_ptr<const pw::Mesh> Build() const;

private:
    std::vector<pw::MeshPart> parts_;
};

// A child drawing a mesh built beforehand: a merged group, or a shape built to its own size.
pw::GameObject* Merged(pw::Runtime& rt, const std::string& name, pw::Transform* parent,
                       const std::shared_ptr<const pw::Mesh>& mesh, const pw::Material& look);

}  // namespace content
