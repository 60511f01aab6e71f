#pragma once
// The sun's depth map: a square depth texture covering the part of the scene near the camera,
// sampled with hardware comparison for soft (filtered) shadow edges.
#include "desktop/Gl.h"

#include <glm/glm.hpp>

#include "platform/Math.h"

namespace pw {

class Camera;

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Create(int size);
    // Aims the light's box at the camera's view up to `distance` ahead.
    void Fit(const Camera& camera, float aspect, const Vec3& lightTravel, float distance);
    void BeginDraw() const;
    void EndDraw() const;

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
};

}  // namespace pw
