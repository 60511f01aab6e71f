#pragma once
// Draws one UI quad with the UI shader: a shape, an icon or a text texture, placed as a
// parallelogram in pixels (screen rects, and 3D labels projected from the world). Each form of
// quad has its own shader variant, built the first time a quad of that form is drawn.
#include <array>
#include <memory>

#include "desktop/Gl.h"
#include "desktop/GlProgram.h"
#include "engine/Vec2.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace pw {

// Shape ids shared with the fragment shader (UiShaders.h).
enum class UiShape : int {
    Rect = 0, RoundedRect = 1, Circle = 2, Ring = 3, GradientVertical = 4, Text = 5, GradientHorizontal = 6,
    Picture = 7,  // a texture of RGBA with premultiplied alpha, tinted by the colour
    Coin = 10, Gear = 11, Close = 12, Play = 13, Lock = 14, Star = 15, AdBadge = 16,
    EmojiHappy = 17, EmojiSad = 18, EmojiNeutral = 19, Unknown = 20,
};

// The shader variant families (UI_FORM in UiShaders.h).
enum class UiForm : int {
    Solid = 0, Box = 1, BoxFrame = 2, Ellipse = 3, Ring = 4, Text = 5, TextOutline = 6, Picture = 7, Icon = 8
};

struct UiQuad {
    UiShape shape = UiShape::Rect;
    Vec2 origin, axisX, axisY;  // pixels
    Color color;
    Color color2 = Color::Clear();  // gradient end, text outline, icon detail
    float radius = 0, thickness = 0;  // pixels
    int fillMethod = -1;              // -1 none, 0 horizontal, 1 vertical, 2 radial
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    GLuint texture = 0;  // Text and Picture
    int textureWidth = 1, textureHeight = 1;
    float outlineTexels = 0;

    // True when some of it lies on a width x height screen.
    bool Covers(int width, int height) const;
    // An axis-aligned quad over a screen rect.
    static UiQuad Over(const Rect& r, UiShape shape, Color color) {
        UiQuad q;
        q.shape = shape;
        q.origin = {r.x, r.y};
        q.axisX = {r.width, 0};
        q.axisY = {0, r.height};
        q.color = color;
        return q;
    }
};

class UiShapeDrawer {
public:
    UiShapeDrawer() = default;
    ~UiShapeDrawer();
    UiShapeDrawer(const UiShapeDrawer&) = delete;
    UiShapeDrawer& operator=(const UiShapeDrawer&) = delete;

    // Needs a current GL context; logs and returns false when the shader fails.
    bool Init();
    // Binds the program and the quad for a frame of that size.
    void Begin(int width, int height);
    void Draw(const UiQuad& q);
    void End();
    // Forgets GL objects without deleting them (the context is already gone).
    void Abandon();

    // The variant slot a quad is drawn with: its form (each icon its own), times four fill methods.
    static int VariantOf(const UiQuad& q);

private:
    static constexpr int kIconCount = int(UiShape::Unknown) - int(UiShape::Coin) + 1;
    static constexpr int kVariants = (int(UiForm::Icon) + kIconCount) * 4;
    struct Uniforms {
        GLint screen, origin, axisX, axisY, size, color, color2, radius, thickness, fill, tex, texel, outline, gradient;
    };
    struct Variant {
        std::unique_ptr<GlProgram> program;
        Uniforms u{};
        bool failed = false;
    };
    // Builds the variant of that slot once; null when it does not compile.
    const Variant* Ensure(int slot);
    bool Build(Variant& v, int slot);

    std::array<Variant, kVariants> variants_;
    int current_ = -1;
    int width_ = 0, height_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace pw
