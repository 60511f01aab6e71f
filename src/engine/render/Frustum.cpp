/*
 * Takes six planes from a view-projection matrix and tests boxes and swept spheres against each in
 * turn, giving up at the first plane that has the whole volume outside.
 */
#include "engine/render/Frustum.h"

#include <algorithm>

namespace pw {

WorldBox WorldBox::Of(const glm::mat4& model, const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    const glm::mat3 m(model);
    // Absolute columns add up the reach of the turned box's edges on each world axis, so no
    // corners need transforming.
    return {glm::vec3(model * glm::vec4(centre, 1.0f)),
            glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z};
}

Frustum::Frustum(const glm::mat4& viewProj) {
    // Each clip plane is the last row plus or minus one of the others (glm is column-major).
    const glm::mat4 t = glm::transpose(viewProj);
    for (int axis = 0; axis < 3; ++axis) {
        // Inside means -w <= x, so row 3 plus row 0 must be non-negative.
        planes_[size_t(axis * 2)] = t[3] + t[axis];
        planes_[size_t(axis * 2 + 1)] = t[3] - t[axis];
    }
    for (glm::vec4& p : planes_) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::Overlaps(const WorldBox& box) const {
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        // Half sizes (1, 2, 3) against normal (0, 1, 0) reach 2.
        const float reach = glm::dot(glm::abs(n), box.half);
        if (glm::dot(n, box.centre) + p.w + reach < 0) return false;
    }
    return true;
}

bool Frustum::OverlapsSwept(const glm::vec3& centre, float radius, const glm::vec3& sweep) const {
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        const float start = glm::dot(n, centre) + p.w;
        // The end nearer the inside decides.
        if (std::max(start, start + glm::dot(n, sweep)) + radius < 0) return false;
    }
    return true;
}

}  // namespace pw
