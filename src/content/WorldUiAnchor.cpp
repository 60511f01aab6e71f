/*
 * Projects a world point through the main camera and places the UI element there once per frame.
 * LateUpdate does the placing, and ShowChildren changes the scale only when visibility flips.
 */
#include "content/WorldUiAnchor.h"

#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {

void WorldUiAnchor::LateUpdate() {
    pw::Transform* point = target.Get();
    pw::Camera* camera = pw::Camera::main();
    auto* rect = GetComponent<pw::RectTransform>();
    // With any of the three missing, the element keeps its last place and scale.
    if (!point || !camera || !rect) return;
    const pw::Vec3 p = camera->WorldToScreenPoint(point->position(), pw::Screen::width(), pw::Screen::height());
    ShowChildren(p.z > 0);
    pw::Canvas* canvas = rect->canvas();
    // Turns pixels into canvas units: at scale 2, pixel 540 becomes 270.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0};  // standing on the point, centred over it
    rect->anchoredPosition = pw::Vec2{p.x / scale, p.y / scale} + offset;
}

void WorldUiAnchor::ShowChildren(bool on) {
    if (on == shown_) return;
    shown_ = on;
    // Scaling to zero leaves the object active, so LateUpdate keeps running and can bring it back.
    transform()->SetLocalScale(on ? pw::Vec3::One() : pw::Vec3{0, 0, 0});
}

}  // namespace content
