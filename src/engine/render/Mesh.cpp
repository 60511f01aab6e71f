#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace pw {

static uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

Mesh::Mesh(MeshKind kind) : kind_(kind), id_(NextMeshId()) {}

const std::shared_ptr<const Mesh>& Mesh::Coarsest(const std::shared_ptr<const Mesh>& mesh, float allowed) {
    // Stops at the first level over `allowed`, so errors should grow along the chain. `mesh` must
    // not be null, and the returned reference points into the chain, so it lives only as long as
    // that does.
    const std::shared_ptr<const Mesh>* best = &mesh;
    while ((*best)->coarser && (*best)->coarser->shapeError <= allowed) best = &(*best)->coarser;
    return *best;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin_ = boundsMax_ = Vec3{};
        return;
    }
    boundsMin_ = boundsMax_ = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        boundsMin_ = {std::min(boundsMin_.x, v.position.x), std::min(boundsMin_.y, v.position.y), std::min(boundsMin_.z, v.position.z)};
        boundsMax_ = {std::max(boundsMax_.x, v.position.x), std::max(boundsMax_.y, v.position.y), std::max(boundsMax_.z, v.position.z)};
    }
}

}  // namespace pw
