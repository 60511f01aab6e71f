#pragma once
// An offscreen colour and depth target the 3D view is drawn into at fewer pixels than the
// window has, then stretched onto the window (linear filtering), so a slow device fills fewer
// pixels while the UI drawn after it stays at the window's full sharpness.
#include "desktop/Gl.h"

namespace pw {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds a target of width x height pixels for drawing, (re)making it when the size changed;
    // false (and the window's framebuffer bound) when the driver refuses one.
    bool Bind(int width, int height);
    // Stretches what was drawn onto the box (x, y, width, height) of the window's framebuffer and binds it.
    void PresentTo(int x, int y, int width, int height);

private:
    void Release();

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

}  // namespace pw
