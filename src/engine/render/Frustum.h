#pragma once
// The six planes of a view-projection (OpenGL clip space, -w..w on every axis), for telling
// which boxes a camera or a light's box can see. Every test is conservative: it may keep
// something that lies just outside, never drop something inside.
#include <array>
#include <glm/glm.hpp>

namespace pw {

// A world-space box by its centre and half sizes along the axes.
struct WorldBox {
    glm::vec3 centre{0.0f};
    glm::vec3 half{0.0f};

    // The axis-aligned box round a local box [lo, hi] placed by `model`.
    static WorldBox Of(const glm::mat4& model, const glm::vec3& lo, const glm::vec3& hi);
    float radius() const { return glm::length(half); }
};

class Frustum {
public:
    // The default frustum holds everything.
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProj);

    // False only when the box lies wholly outside one of the planes.
    bool Overlaps(const WorldBox& box) const;
    // Whether a sphere moved from `centre` to `centre + sweep` touches the inside anywhere on the
    // way (the space a caster's shadow can fall in): false only when one plane has the sphere
    // outside at both ends.
    bool OverlapsSwept(const glm::vec3& centre, float radius, const glm::vec3& sweep) const;

private:
    // Inward normals with unit length in xyz; a point p is inside when dot(xyz, p) + w >= 0.
    std::array<glm::vec4, 6> planes_{};
};

}  // namespace pw
