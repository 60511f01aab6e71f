#pragma once
// A triangle mesh described on the CPU (positions, normals, indices), so headless code can
// build and inspect it; the desktop renderer uploads each mesh once, keyed by its id.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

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
