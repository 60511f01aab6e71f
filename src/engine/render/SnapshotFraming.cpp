#include "engine/render/SnapshotFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshRenderer.h"

namespace pw {
namespace {

void CollectUnder(const GameObject& go, std::vector<const MeshRenderer*>& out) {
    for (const auto& c : go.components())
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get()); r && r->enabled() && r->mesh) out.push_back(r);
    for (const Transform* child : go.transform()->children())
        if (child->gameObject()->activeSelf()) CollectUnder(*child->gameObject(), out);
}

// Calls `visit` with the world position of every corner of every renderer's bounds.
template <class Fn>
void ForEachCorner(const std::vector<const MeshRenderer*>& renderers, Fn&& visit) {
    for (const MeshRenderer* r : renderers) {
        const glm::mat4& m = r->transform()->localToWorldMatrix();
        const Vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 p(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
            visit(glm::vec3(m * p));
        }
    }
}

// A left-handed perspective whose view spans `centre` ± `half` in slopes (x/z, y/z), depth
// -1..1 from the near to the far plane. (Written out: the library's left-handed frustum shifts
// an off-centre view the wrong way.)
glm::mat4 OffCentrePerspective(glm::vec2 centre, glm::vec2 half, float nearPlane, float farPlane) {
    glm::mat4 p(0.0f);
    p[0][0] = 1 / half.x;
    p[1][1] = 1 / half.y;
    p[2][0] = -centre.x / half.x;
    p[2][1] = -centre.y / half.y;
    p[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    p[2][3] = 1;
    p[3][2] = -2 * farPlane * nearPlane / (farPlane - nearPlane);
    return p;
}

}  // namespace

void SnapshotFraming::Collect(const GameObject& subject, std::vector<const MeshRenderer*>& out) {
    out.clear();
    CollectUnder(subject, out);
}

SnapshotFrame SnapshotFraming::Fit(const SnapshotRequest& request, const std::vector<const MeshRenderer*>& renderers) {
    SnapshotFrame frame;
    const GameObject* subject = request.subject.Get();
    if (!subject || renderers.empty()) return frame;
    const glm::quat rot = subject->transform()->rotation() * EulerToQuat(request.viewEuler);
    const glm::vec3 right = rot * glm::vec3(1, 0, 0), up = rot * glm::vec3(0, 1, 0), fwd = rot * glm::vec3(0, 0, 1);

    // The bounds' middle along the view's axes, and the sphere around it that holds them.
    glm::vec3 lo(1e30f), hi(-1e30f);
    ForEachCorner(renderers, [&](const glm::vec3& p) {
        const glm::vec3 v(glm::dot(p, right), glm::dot(p, up), glm::dot(p, fwd));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    });
    const glm::vec3 mid = (lo + hi) * 0.5f;
    const glm::vec3 centre = right * mid.x + up * mid.y + fwd * mid.z;
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 1e-3f);

    // Far enough back that the sphere fits the nominal field of view; the frustum is then cut
    // to what the bounds cover, centred, so the picture is neither clipped nor off to one side.
    const float halfFov = glm::radians(std::clamp(request.fieldOfView, 1.0f, 120.0f)) * 0.5f;
    const float distance = radius / std::sin(halfFov);
    const glm::vec3 eye = centre - fwd * distance;
    glm::vec2 tlo(1e30f), thi(-1e30f);
    ForEachCorner(renderers, [&](const glm::vec3& p) {
        const glm::vec3 d = p - eye;
        const float z = std::max(glm::dot(d, fwd), 1e-4f);
        const glm::vec2 t(glm::dot(d, right) / z, glm::dot(d, up) / z);
        tlo = glm::min(tlo, t);
        thi = glm::max(thi, t);
    });
    const glm::vec2 tmid = (tlo + thi) * 0.5f;
    const float fill = std::max(1.0f - 2.0f * std::clamp(request.margin, 0.0f, 0.45f), 0.1f);
    glm::vec2 half = (thi - tlo) * (0.5f / fill);
    const float aspect = float(std::max(request.width, 1)) / float(std::max(request.height, 1));
    if (half.x < half.y * aspect)
        half.x = half.y * aspect;
    else
        half.y = half.x / aspect;

    const float nearPlane = std::max(distance - radius * 1.5f, distance * 0.05f);
    const float farPlane = distance + radius * 1.5f;
    frame.projection = OffCentrePerspective(tmid, half, nearPlane, farPlane);
    glm::mat4 world = glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(rot);
    frame.view = glm::inverse(world);
    frame.eye = eye;
    frame.empty = false;
    return frame;
}

}  // namespace pw
