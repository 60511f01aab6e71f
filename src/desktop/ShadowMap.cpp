/*
 * Keeps one depth-only framebuffer and the orthographic box through which a light sees part of the
 * camera's view. Create has to succeed first, since Fit divides by the size stored there. Fit
 * derives the light's view, the box and the texel width, then hands over to SetDepthRange, which
 * builds the matrix that shaders use. BeginDraw and EndDraw bracket the drawing of casters and
 * change global GL state.
 */
#include "desktop/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "engine/render/Camera.h"

namespace pw {

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::Create(int size) {
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a shadow sampler return the result of comparing depths instead of the depth itself, so
    // the linear filter blends lit and shadowed results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are both switched off; some
    // drivers call the framebuffer incomplete otherwise.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) Log::Warning("[render] the shadow map cannot be created on this GPU; drawing without shadows");
    return ok;
}

void ShadowMap::Fit(const Camera& camera, float aspect, const Vec3& lightTravel, float distance) {
    // Bounding sphere of the camera's view from the near plane to `distance`.
    glm::mat4 proj = camera.orthographic
                         ? glm::orthoLH_NO(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                                           -camera.orthographicSize, camera.orthographicSize, camera.nearClipPlane,
                                           std::min(camera.farClipPlane, distance))
                         : glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane,
                                                 std::min(camera.farClipPlane, distance));
    glm::mat4 inv = glm::inverse(proj * camera.ViewMatrix());
    glm::vec3 corners[8];
    glm::vec3 centre(0.0f);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner in clip space: i = 5 gives x = 1, y = -1, z = 1.
        // Dividing by w undoes the perspective.
        glm::vec4 c = inv * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[i] = glm::vec3(c) / c.w;
        centre += corners[i] / 8.0f;
    }
    // Turning or moving the camera leaves the distances between corners alone, so the radius
    // changes only with the projection; rounding up absorbs float noise.
    float radius = 0;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius);  // a steady box size keeps shadow edges from crawling

    glm::vec3 dir = glm::normalize(glm::vec3(lightTravel));
    // An up vector parallel to the light would make the view matrix degenerate, so a nearly
    // vertical light uses z.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stays at the origin, so this matrix depends on the light's direction alone and the
    // texel grid does not slide with the camera.
    view_ = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    // Snap the centre to whole shadow texels in light space.
    glm::vec4 lc = view_ * glm::vec4(centre, 1.0f);
    // With radius 40 and size 2048 a texel is 80 / 2048 = 0.0390625 wide, and x = 1.0 snaps down
    // to 25 texels, 0.9765625.
    texel_ = 2 * radius / float(size_);
    lc.x = std::floor(lc.x / texel_) * texel_;
    lc.y = std::floor(lc.y / texel_) * texel_;
    corner_ = glm::vec2(lc.x - radius, lc.y - radius);
    side_ = 2 * radius;
    SetDepthRange(lc.z - radius * 3, lc.z + radius);
}

// Leaves the box's x and y as Fit set them, so it must come after Fit. StaticShadows relies on it
// to copy depths across unconverted.
void ShadowMap::SetDepthRange(float nearZ, float farZ) {
    nearZ_ = nearZ;
    farZ_ = farZ;
    const glm::mat4 proj = glm::orthoLH_NO(corner_.x, corner_.x + side_, corner_.y, corner_.y + side_, nearZ, farZ);
    viewProj_ = proj * view_;
}

void ShadowMap::BeginDraw(bool clear) const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes stored depths away from the light so that lit surfaces do not shadow themselves.
    // StaticShadows uses the same two numbers, which keeps its copied depths consistent with those
    // drawn here.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
}

// The viewport keeps the map's size and the scissor test stays off, so the next pass has to set
// its own.
void ShadowMap::EndDraw() const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace pw
