#pragma once
// The seam between the 3D renderer and whoever draws the UI canvas: the renderer calls Draw
// once per frame after every camera has drawn, with the full window as the viewport, depth
// test off and alpha blending on. 3D labels (TextMesh) are drawn here too, placed with
// Camera::WorldToScreenPoint.
namespace pw {

class UiPass {
public:
    virtual ~UiPass() = default;
    virtual void Draw(int width, int height) = 0;
};

// Draws nothing: the front-end before a UI drawer is plugged in.
class NullUiPass final : public UiPass {
public:
    void Draw(int, int) override {}
};

}  // namespace pw
