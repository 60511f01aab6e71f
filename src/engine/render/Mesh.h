#pragma once
// A triangle mesh described on the CPU (positions, normals, indices), so headless code can
// build and inspect it; the desktop renderer uploads each mesh once, keyed by its id. A mesh
// may carry a coarser stand-in of the same shape (and that one its own), which the renderer
// draws where the difference is smaller than a pixel.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace pw {

enum class MeshKind { Box, RoundedBox, Sphere, Cylinder, Capsule, Cone, Plane, Merged, Custom };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

class Mesh {
public:
    explicit Mesh(MeshKind kind = MeshKind::Custom);

    MeshKind kind() const { return kind_; }
    // Unique for the life of the process, so a cache never confuses two meshes.
    uint64_t id() const { return id_; }

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, outward faces wound consistently

    // Watertight, with every face wound outward: from outside only its outward faces show.
    bool closed = false;
    // The same shape with fewer triangles, or null.
    std::shared_ptr<const Mesh> coarser;
    // How far the surface may lie from the ideal shape it stands for, in the mesh's units.
    float shapeError = 0;

    // The coarsest mesh of `mesh`'s chain whose shape error is at most `allowed` (`mesh` itself
    // when no coarser one is close enough).
    static const std::shared_ptr<const Mesh>& Coarsest(const std::shared_ptr<const Mesh>& mesh, float allowed);

    int triangleCount() const { return int(indices.size() / 3); }
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }
    void RecalculateBounds();

private:
    MeshKind kind_;
    uint64_t id_;
    Vec3 boundsMin_{}, boundsMax_{};
};

}  // namespace pw
