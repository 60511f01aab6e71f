/*
 * Creates the child objects that templates are assembled from. Shape and Point each make one
 * object, while MeshGroup collects primitives that Build merges into one mesh, which Merged then
 * puts on a single child.
 */
#include "content/Shapes.h"

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace content {

pw::GameObject* Shape(pw::Runtime& rt, const std::string& name, pw::Transform* parent, pw::MeshKind kind,
                      const pw::Material& look, pw::Vec3 pos, pw::Vec3 size, pw::Vec3 euler) {
    pw::GameObject* go = rt.CreateObject(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(size);
    // A zero turn is skipped, leaving the new object's own rotation.
    if (euler != pw::Vec3{}) go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<pw::MeshRenderer>(pw::MeshFactory::Unit(kind), look);
    return go;
}

pw::GameObject* Point(pw::Runtime& rt, const std::string& name, pw::Transform* parent, pw::Vec3 pos) {
    pw::GameObject* go = rt.CreateObject(name, parent);
    go->transform()->SetLocalPosition(pos);
    return go;
}

// Only records the part; no geometry is merged until Build.
void MeshGroup::Add(pw::MeshKind kind, pw::Vec3 pos, pw::Vec3 size, pw::Vec3 euler) {
    parts_.push_back({pw::MeshFactory::Unit(kind), pos, pw::EulerToQuat(euler), size});
}

// The parts are kept, so each call merges again; hold on to the result to share it.
std::shared_ptr<const pw::Mesh> MeshGroup::Build() const { return pw::MeshFactory::Merge(parts_); }

// Sets no position or scale, since each part's placement is already in the merged mesh.
pw::GameObject* Merged(pw::Runtime& rt, const std::string& name, pw::Transform* parent,
                       const std::shared_ptr<const pw::Mesh>& mesh, const pw::Material& look) {
    pw::GameObject* go = rt.CreateObject(name, parent);
    go->AddComponent<pw::MeshRenderer>(mesh, look);
    return go;
}

}  // namespace content
