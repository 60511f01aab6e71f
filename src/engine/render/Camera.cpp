/*
 * Turns a camera's transform and lens settings into matrices, and maps between world points and
 * screen pixels. Both mappings share the viewport rectangle and the same view and projection, so
 * one undoes the other. Enabled cameras sit in the render world's list, which main() searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderWorld.h"

namespace pw {

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison keeps the earlier listed camera when depths tie.
    for (Camera* c : RenderWorld::Current().cameras)
        if (c->CompareTag("MainCamera") && (!best || c->depth < best->depth)) best = c;
    if (best) return best;
    const auto& all = RenderWorld::Current().cameras.items();
    return all.empty() ? nullptr : all.front();
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    // Scale is left out, so a scaled object does not distort the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(t->position())) * glm::mat4_cast(t->rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (aspect <= 0) aspect = 1;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Rect Camera::PixelRect(int screenWidth, int screenHeight) const {
    auto w = float(screenWidth), h = float(screenHeight);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int screenWidth, int screenHeight) const {
    Rect px = PixelRect(screenWidth, screenHeight);
    glm::vec4 view = ViewMatrix() * glm::vec4(glm::vec3(world), 1.0f);
    glm::vec4 clip = ProjectionMatrix(px.width / std::max(px.height, 1.0f)) * view;
    // In perspective, w is zero for points level with the camera, and the division below would
    // blow up.
    if (std::abs(clip.w) < 1e-6f) clip.w = 1e-6f;
    float nx = clip.x / clip.w, ny = clip.y / clip.w;
    // Maps -1..1 onto the viewport: nx 0 in an 800 pixel wide one starting at 0 gives 400.
    return {px.x + (nx * 0.5f + 0.5f) * px.width, px.y + (ny * 0.5f + 0.5f) * px.height, view.z};
}

void Camera::ScreenPointToRay(Vec2 pixel, int screenWidth, int screenHeight, Vec3& origin, Vec3& direction) const {
    Rect px = PixelRect(screenWidth, screenHeight);
    glm::mat4 inv = glm::inverse(ProjectionMatrix(px.width / std::max(px.height, 1.0f)) * ViewMatrix());
    float nx = (pixel.x - px.x) / std::max(px.width, 1.0f) * 2 - 1;
    float ny = (pixel.y - px.y) / std::max(px.height, 1.0f) * 2 - 1;
    // Depths -1 and 1 are the near and far planes in this clip space.
    glm::vec4 a = inv * glm::vec4(nx, ny, -1, 1), b = inv * glm::vec4(nx, ny, 1, 1);
    glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    // The ray starts on the near plane, not at the camera's position.
    origin = pa;
    direction = Vec3(pb - pa).Normalized();
}

void Camera::OnEnable() { RenderWorld::Current().cameras.Add(this); }
void Camera::OnDisable() { RenderWorld::Current().cameras.Remove(this); }

}  // namespace pw
