/*
 * Turns anchors, pivot, size and local scale into rectangles on the canvas or screen. ComputeFrame
 * recurses through ParentFrame up to a canvas or the screen, then LayoutIn places each level
 * inside its parent's frame. Nothing is cached, so a changed field shows in the next query.
 */
#include "engine/ui/RectTransform.h"

#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace pw {

namespace {
// Where an element outside any canvas lays out: the screen in pixels.
Rect ScreenSpace() { return {0, 0, float(Screen::width()), float(Screen::height())}; }

// The rect a child of `parent` lays out in (null parent: the screen).
RectTransform::Frame ParentFrame(Transform* parent) {
    if (!parent) return RectTransform::RootFrame(ScreenSpace());
    // Asked before Canvas because ComputeFrame itself returns the canvas rect when the parent
    // carries both.
    if (auto* prt = parent->gameObject()->GetComponent<RectTransform>()) return prt->ComputeFrame();
    if (auto* pc = parent->gameObject()->GetComponent<Canvas>()) return RectTransform::RootFrame(pc->canvasRect());
    return RectTransform::RootFrame(ScreenSpace());
}
}  // namespace

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

Rect RectTransform::Frame::CanvasRect() const {
    return {origin.x + scale.x * rect.x, origin.y + scale.y * rect.y, scale.x * rect.width, scale.y * rect.height};
}

RectTransform::Frame RectTransform::LayoutIn(const Frame& parent) const {
    const Rect& p = parent.rect;
    Vec2 lo = p.min() + Vec2::Scale(anchorMin, p.size());
    Vec2 hi = p.min() + Vec2::Scale(anchorMax, p.size());
    // With a parent 1000 wide, anchors 0.25 and 0.75 span 250 to 750; sizeDelta -100 makes the
    // width 400, and a centred pivot at 500 puts the left edge at 300.
    Vec2 size = (hi - lo) + sizeDelta;
    Vec2 pivotPoint = lo + Vec2::Scale(hi - lo, pivot) + anchoredPosition;
    Vec2 min = pivotPoint - Vec2::Scale(pivot, size);

    Vec3 s3 = transform()->localScale();
    Vec2 own{s3.x, s3.y};
    // Scaling around the pivot: canvas = parentMap(pivot + own * (q - pivot)).
    Frame f;
    f.rect = {min.x, min.y, size.x, size.y};
    f.scale = Vec2::Scale(parent.scale, own);
    // Chosen so the pivot stays put: with own scale 0.5, pivot at 200 and an unscaled parent,
    // origin is 100 and 100 + 0.5 * 200 is 200 again.
    f.origin = parent.origin + Vec2::Scale(parent.scale, pivotPoint - Vec2::Scale(own, pivotPoint));
    return f;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    if (auto* c = gameObject()->GetComponent<Canvas>()) return RootFrame(c->canvasRect());
    return LayoutIn(ParentFrame(transform()->parent()));
}

Rect RectTransform::rect() const {
    Frame f = ComputeFrame();
    return {-pivot.x * f.rect.width, -pivot.y * f.rect.height, f.rect.width, f.rect.height};
}

Rect RectTransform::canvasRect() const { return ComputeFrame().CanvasRect(); }

Rect RectTransform::screenRect() const {
    Rect r = canvasRect();
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void RectTransform::GetWorldCorners(std::array<Vec2, 4>& corners) const {
    Rect r = canvasRect();
    corners = {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.yMin()}};
}

Vec2 RectTransform::ScreenPointToLocal(Vec2 screenPoint) const {
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.f;
    Frame f = ComputeFrame();
    Vec2 canvasPoint = screenPoint / s;
    // An axis scaled to zero has no inverse, so it divides by 1 instead.
    Vec2 local{(canvasPoint.x - f.origin.x) / (f.scale.x != 0 ? f.scale.x : 1),
               (canvasPoint.y - f.origin.y) / (f.scale.y != 0 ? f.scale.y : 1)};
    Vec2 pivotPoint = f.rect.min() + Vec2::Scale(pivot, f.rect.size());
    return local - pivotPoint;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parentRect = ParentFrame(transform()->parent()).rect;
    // LayoutIn's size formula solved for sizeDelta: size 300 in a parent 1000 wide with anchors 0
    // and 1 gives -700.
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parentRect.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentRect.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets left 20 and right 40 give a delta of -60 and a shift of -10, which leaves the left
    // edge at 20.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::AnchorAt(Vec2 point, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = pivot = point;
    sizeDelta = size;
    anchoredPosition = position;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

}  // namespace pw
