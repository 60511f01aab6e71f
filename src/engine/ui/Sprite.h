#pragma once
// What an Image shows: a shape our own renderer draws (no art files). A default Sprite is a
// plain filled rectangle, like an Image without a sprite.
#include <string>

#include "engine/Vec2.h"
#include "engine/ui/Color.h"

namespace pw {

enum class SpriteShape {
    Rect,         // filled rectangle
    RoundedRect,  // filled rectangle with cornerRadius (canvas units)
    Circle,       // filled ellipse inscribed in the rect
    Ring,         // ellipse outline, thickness (canvas units)
    Icon,         // a named drawing: "star", "coin", "gear", "emoji:happy", "skin:Skin_3", ...
    Gradient,     // rectangle blending from the graphic's colour (bottom or left) to gradientEnd
};

struct Sprite {
    SpriteShape shape = SpriteShape::Rect;
    std::string name;             // icon name for Icon; a label for the rest (logs, tests)
    float cornerRadius = 0;       // RoundedRect
    float thickness = 8;          // Ring; also the outline width of RoundedRect when outlineOnly
    bool outlineOnly = false;     // RoundedRect/Rect drawn as a frame only
    Color gradientEnd = Color::White();
    bool gradientHorizontal = false;  // Gradient: left → right instead of bottom → top
    Vec2 nativeSize{100, 100};    // canvas units; SetNativeSize and preserveAspect use it

    bool operator==(const Sprite&) const = default;

    static Sprite Plain() { return {}; }
    static Sprite Rounded(float radius) { Sprite s; s.shape = SpriteShape::RoundedRect; s.cornerRadius = radius; return s; }
    static Sprite CircleShape() { Sprite s; s.shape = SpriteShape::Circle; return s; }
    static Sprite RingShape(float thickness) { Sprite s; s.shape = SpriteShape::Ring; s.thickness = thickness; return s; }
    static Sprite NamedIcon(std::string iconName, Vec2 size = {100, 100}) {
        Sprite s; s.shape = SpriteShape::Icon; s.name = std::move(iconName); s.nativeSize = size; return s;
    }
    static Sprite GradientTo(Color end, bool horizontal = false) {
        Sprite s; s.shape = SpriteShape::Gradient; s.gradientEnd = end; s.gradientHorizontal = horizontal; return s;
    }
};

}  // namespace pw
