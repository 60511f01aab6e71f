/*
 * Owns a framebuffer with a colour texture and a depth buffer, and a small shader that paints the
 * texture over a box. Init comes first, then Resize before drawing into framebuffer(), and
 * DrawStretched once the destination framebuffer is bound. A successful Resize records the
 * picture's size and Release clears it together with the GL names, so a size of zero means there
 * is no picture.
 */
#include "desktop/ScaledTarget.h"

#include "engine/Log.h"

namespace pw {
namespace {

// Two triangles that make the box's rectangle, their corners picked by gl_VertexID (a software
// renderer copies a rectangle drawn so much faster than one large triangle).
constexpr const char* kStretchVertex = R"(
out vec2 vUv;
const vec2 kCorners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(-1, 1), vec2(-1, 1), vec2(1, -1), vec2(1, 1));
void main() {
    vec2 p = kCorners[gl_VertexID];
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

#ifdef __EMSCRIPTEN__
constexpr GLenum kPictureFormat = GL_RGBA;
constexpr GLint kPictureInternal = GL_RGBA8;
#else
// The order of the window's own pixels, so a software renderer copies without converting.
constexpr GLenum kPictureFormat = GL_BGRA;
constexpr GLint kPictureInternal = GL_RGBA;
#endif

constexpr const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace

ScaledTarget::~ScaledTarget() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ScaledTarget::Init() {
    if (!program_.Build("scaled scene", kStretchVertex, kStretchFragment)) return false;
    // The shader makes its corners itself and reads no attributes, but a core profile still
    // refuses to draw without a bound vertex array.
    glGenVertexArrays(1, &vao_);
    return true;
}

void ScaledTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool ScaledTarget::Resize(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return true;
    Release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, kPictureInternal, width, height, 0, kPictureFormat, GL_UNSIGNED_BYTE, nullptr);
    // The new texture starts with GL's default filters, so the remembered one is dropped; 0
    // matches neither filter and makes the next DrawStretched set both.
    filter_ = 0;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Warning("[render] the scene cannot be drawn into its own picture on this GPU; drawing it into the window");
        // Clearing fbo_ and the size makes a later call with the same size try again instead of
        // returning early.
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void ScaledTarget::DrawStretched(int x, int y, int width, int height) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // A 540 x 960 picture on a 540 x 960 box is copied with GL_NEAREST; one of 270 x 480 is
    // smoothed with GL_LINEAR.
    const GLint filter = width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR;
    if (filter != filter_) {
        filter_ = filter;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    glViewport(x, y, width, height);
    // These states are left off afterwards, so later drawing has to enable what it needs.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_.Use();
    glUniform1i(program_.Uniform("uPicture"), 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
}

}  // namespace pw
