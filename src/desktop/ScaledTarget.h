#pragma once
// An off-screen picture the scene is drawn into at less than the window's resolution, then
// stretched over the window with filtering before the UI is drawn on top at full resolution.
#include "desktop/Gl.h"
#include "desktop/GlProgram.h"

namespace pw {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Needs a current context. Logs and returns false when the stretching shader fails.
    bool Init();
    // Makes the picture width x height (kept when it is that size already); false when this
    // GPU cannot draw into it, and the scene is then drawn at full resolution.
    bool Resize(int width, int height);
    GLuint framebuffer() const { return fbo_; }
    // Stretches the picture over the box (x, y, width, height) of the bound framebuffer.
    void DrawStretched(int x, int y, int width, int height) const;

private:
    void Release();

    GlProgram program_;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace pw
