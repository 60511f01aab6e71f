#pragma once
// Where a UI element sits: anchors (fractions of the parent rect), a pivot (fraction of its
// own rect), an anchored position (pivot offset from the anchor point) and a size delta, all in
// canvas units, exactly as Unity's RectTransform. It lives beside the object's Transform, whose
// hierarchy it uses; the Transform's local scale (x, y) scales the element around its pivot.
// Canvas space: origin at the canvas's bottom-left, y up. Screen space: pixels, bottom-left, y up.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"

namespace pw {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The RectTransform on this object, added if missing.
    static RectTransform* Of(GameObject* object);

    // Unity's rect: relative to the pivot (x = -pivot.x * width), unscaled, canvas units.
    Rect rect() const;
    // Placement in the canvas (scale applied), canvas units from the canvas's bottom-left.
    Rect canvasRect() const;
    // Placement on the screen in pixels, bottom-left origin.
    Rect screenRect() const;
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(std::array<Vec2, 4>& corners) const;
    // Screen point (pixels) to a point relative to this element's pivot, in its canvas units.
    Vec2 ScreenPointToLocal(Vec2 screenPoint) const;

    // Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches to the parent's rect, with optional insets (left, bottom, right, top).
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors and pivot at one point of the parent (e.g. {0.5, 1} is top centre), with a size.
    void AnchorAt(Vec2 point, Vec2 size, Vec2 position = {0, 0});

    // The root canvas this element draws on (nearest ancestor-or-self with a Canvas), or null.
    Canvas* canvas() const;

    // A laid-out element: its rect in its own layout space (where its children's anchors
    // resolve) and the map from that space to canvas space (canvas = origin + scale * point).
    struct Frame {
        Rect rect;
        Vec2 origin{0, 0};
        Vec2 scale{1, 1};
        Rect CanvasRect() const;
    };
    // Lays this element out inside its parent's frame.
    Frame LayoutIn(const Frame& parent) const;
    // The frame of a canvas root: its whole rect, no scale.
    static Frame RootFrame(const Rect& canvasRect) { return {canvasRect, {0, 0}, {1, 1}}; }
    // Walks up to the canvas and back down; O(depth). Layout passes use LayoutIn instead.
    Frame ComputeFrame() const;
};

}  // namespace pw
