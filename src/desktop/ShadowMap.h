#pragma once
// The sun's depth map: a square depth texture covering the part of the scene near the camera,
// sampled with hardware comparison for soft (filtered) shadow edges.
#include <glm/glm.hpp>

#include "desktop/Gl.h"
#include "engine/Math.h"

namespace pw {

class Camera;

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Create(int size);
    // Aims the light's box at the camera's view up to `distance` ahead, with depths from three
    // half-sides of the box towards the light to one beyond the view's centre.
    void Fit(const Camera& camera, float aspect, const Vec3& lightTravel, float distance);
    // Gives the box the depth range [nearZ, farZ] of the light's view space instead, so depths
    // mean the same as in another map that uses it.
    void SetDepthRange(float nearZ, float farZ);
    // Binds the map for drawing; with `clear` its depths start at the far plane.
    void BeginDraw(bool clear = true) const;
    void EndDraw() const;

    GLuint framebuffer() const { return fbo_; }
    // The light's view (its box is an orthographic projection of it) and the box's lower
    // corner and side there.
    const glm::mat4& lightView() const { return view_; }
    glm::vec2 boxCorner() const { return corner_; }
    float boxSide() const { return side_; }
    float depthNear() const { return nearZ_; }
    float depthFar() const { return farZ_; }

    GLuint texture() const { return texture_; }
    int size() const { return size_; }
    const glm::mat4& viewProjection() const { return viewProj_; }
    // The width of one texel in the world, as last fitted.
    float texelSize() const { return texel_; }

private:
    GLuint fbo_ = 0, texture_ = 0;
    int size_ = 0;
    float texel_ = 0;
    glm::mat4 viewProj_{1.0f};
    glm::mat4 view_{1.0f};
    glm::vec2 corner_{0.0f};
    float side_ = 0, nearZ_ = 0, farZ_ = 1;
};

}  // namespace pw
