#pragma once
// The off-screen picture the scene is drawn into, at the window's resolution or less, then
// copied over the window (stretched with filtering when smaller) before the UI is drawn on top
// at full resolution. The window itself holds colour only: on a software renderer a plain copy
// of a picture onto a window without depth takes its fast path, about half the time.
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
    // GPU cannot draw into it, and the scene is then drawn straight into the window.
    bool Resize(int width, int height);
    GLuint framebuffer() const { return fbo_; }
    // Copies the picture over the box (x, y, width, height) of the bound framebuffer: texel for
    // pixel when they are the same size, filtered when it is stretched.
    void DrawStretched(int x, int y, int width, int height);

private:
    void Release();

    GlProgram program_;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
    int width_ = 0, height_ = 0;
    GLint filter_ = 0;  // the picture's filter now
};

}  // namespace pw
