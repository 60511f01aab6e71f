#pragma once
// Builds the primitive meshes the game's models are made of, and merges several primitives
// with local offsets into one mesh. Unit primitives fit a 1 x 1 x 1 box centred on the origin
// (the capsule is 2 tall, like two unit spheres joined by a unit cylinder); the plane lies in
// x/z facing +y.
#include <memory>
#include <span>

#include "engine/render/Mesh.h"

namespace pw {

// One primitive placed inside a merged mesh.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    Vec3 offset{};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};

class MeshFactory {
public:
    static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3::One());
    static std::shared_ptr<Mesh> RoundedBox(const Vec3& size = Vec3::One(), float radius = 0.15f, int segments = 3);
    // A rounded box built to its own size, fine to coarse down to a plain box, for a long shape
    // such as a rail: the unit one stretched that far would stretch its rounding along with it,
    // and the renderer, which judges a stand-in by the largest stretch, would keep its finest
    // level at any distance.
    static std::shared_ptr<const Mesh> RoundedBoxLevels(const Vec3& size, float radius);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int slices = 24);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int slices = 24, int stacks = 16);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int slices = 24);
    static std::shared_ptr<Mesh> Plane(float width = 1, float depth = 1, int subdivisions = 1);
    static std::shared_ptr<Mesh> Merge(std::span<const MeshPart> parts);

    // Shared unit primitives (built once, never changed): most renderers can point at these.
    static std::shared_ptr<const Mesh> Unit(MeshKind kind);
};

}  // namespace pw
