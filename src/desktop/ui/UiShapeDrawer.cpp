/*
 * Draws each quad as a four-vertex strip over one shared unit square, which uniforms stretch along
 * the quad's two axes. A quad's shape, thickness, radius, outline and fill method choose a slot,
 * and the slot's program is built on first use by putting defines in front of one common fragment
 * source. Init must succeed before a frame; then Begin, any number of Draw calls and End follow,
 * with the current slot remembered between draws so that programs are switched only when needed.
 */
#include "desktop/ui/UiShapeDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/ui/UiShaders.h"
#include "engine/Log.h"

namespace pw {
namespace {

UiForm FormOf(const UiQuad& q) {
    switch (q.shape) {
        case UiShape::Text: return q.outlineTexels > 0 ? UiForm::TextOutline : UiForm::Text;
        case UiShape::Picture: return UiForm::Picture;
        case UiShape::Circle: return UiForm::Ellipse;
        case UiShape::Ring: return UiForm::Ring;
        case UiShape::Rect:
        case UiShape::RoundedRect:
        case UiShape::GradientVertical:
        case UiShape::GradientHorizontal:
            // Thickness is tested before radius, so a rounded outline is a frame; the cheaper
            // Solid form is left for square, filled boxes.
            if (q.thickness > 0) return UiForm::BoxFrame;
            return q.radius > 0 ? UiForm::Box : UiForm::Solid;
        default: return UiForm::Icon;
    }
}

}  // namespace

bool UiQuad::Covers(int width, int height) const {
    // A quad shrunk to nothing (a bubble at the start of its pop) or wholly off the screen (a
    // label over something behind the camera) shades no pixel.
    if (std::abs(axisX.x * axisY.y - axisX.y * axisY.x) < 1e-3f) return false;
    // The four corners' bounding box is tested, so a slanted quad may pass although only its box
    // touches the screen; none that is visible is refused.
    const float xs[] = {origin.x, origin.x + axisX.x, origin.x + axisY.x, origin.x + axisX.x + axisY.x};
    const float ys[] = {origin.y, origin.y + axisX.y, origin.y + axisY.y, origin.y + axisX.y + axisY.y};
    return *std::max_element(xs, xs + 4) > 0 && *std::min_element(xs, xs + 4) < float(width) &&
           *std::max_element(ys, ys + 4) > 0 && *std::min_element(ys, ys + 4) < float(height);
}

UiShapeDrawer::~UiShapeDrawer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiShapeDrawer::Abandon() {
    vao_ = vbo_ = 0;
    // Their context is gone: deleting would call into nothing.
    for (Variant& v : variants_) {
        // The program must forget its GL name before reset() destroys it, or its destructor could
        // still try to delete it.
        if (v.program) v.program->Abandon();
        v.program.reset();
    }
}

int UiShapeDrawer::VariantOf(const UiQuad& q) {
    const UiForm form = FormOf(q);
    // Icons take consecutive families from UiForm::Icon on: Star is 8 + 15 - 10 = 13. Build undoes
    // this sum, so the two must change together.
    const int family = form == UiForm::Icon ? int(UiForm::Icon) + int(q.shape) - int(UiShape::Coin) : int(form);
    // Text ignores fills. Otherwise methods 0, 1 and 2 become 1, 2 and 3 within the slot: a
    // radially filled Star is 13 * 4 + 3 = 55.
    const bool filled = form != UiForm::Text && form != UiForm::TextOutline && q.fillMethod >= 0;
    return family * 4 + (filled ? std::min(q.fillMethod, 2) + 1 : 0);
}

bool UiShapeDrawer::Init() {
    // The plain rect is built up front, so a driver that cannot take the shader says so at once.
    if (!Ensure(VariantOf(UiQuad{}))) return false;
    // Ordered for a triangle strip: bottom-left, bottom-right, top-left, top-right.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    return true;
}

bool UiShapeDrawer::Build(Variant& v, int slot) {
    // The reverse of VariantOf: slot 55 gives family 13 and fill 3, hence form 8 (Icon) and shape
    // 15 (Star). Forms other than icons get shape 0.
    const int family = slot / 4, fill = slot % 4;
    const int form = std::min(family, int(UiForm::Icon));
    const int shape = family >= int(UiForm::Icon) ? int(UiShape::Coin) + family - int(UiForm::Icon) : 0;
    const std::string fs = "#define UI_FORM " + std::to_string(form) + "\n#define UI_SHAPE " + std::to_string(shape) +
                           "\n#define UI_FILL " + std::to_string(fill) + "\n" + shaders::kUiFragment;
    v.program = std::make_unique<GlProgram>();
    if (!v.program->Build("ui", shaders::kUiVertex, fs.c_str())) {
        // Ensure takes a non-null program as a built one, so a failed build must not leave it
        // behind.
        v.program.reset();
        return false;
    }
    const GlProgram& p = *v.program;
    v.u = {p.Uniform("uScreen"), p.Uniform("uOrigin"),    p.Uniform("uAxisX"), p.Uniform("uAxisY"),
           p.Uniform("uSize"),   p.Uniform("uColor"),     p.Uniform("uColor2"), p.Uniform("uRadius"),
           p.Uniform("uThickness"), p.Uniform("uFill"),   p.Uniform("uTex"),   p.Uniform("uTexel"),
           p.Uniform("uOutline"), p.Uniform("uGradient")};
    return true;
}

const UiShapeDrawer::Variant* UiShapeDrawer::Ensure(int slot) {
    Variant& v = variants_[size_t(slot)];
    if (v.program) return &v;
    if (v.failed) return nullptr;
    if (!Build(v, slot)) {
        v.failed = true;  // tried once: a broken variant must not recompile every frame
        Log::Error("[ui] a UI shader variant did not build; shapes of that kind are not drawn.");
        return nullptr;
    }
    return &v;
}

void UiShapeDrawer::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    // No slot matches -1, so the frame's first draw binds its program again and sends the new
    // screen size, whatever was bound in between.
    current_ = -1;
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
}

void UiShapeDrawer::Draw(const UiQuad& q) {
    if (!q.Covers(width_, height_)) return;
    const int slot = VariantOf(q);
    const Variant* v = Ensure(slot);
    if (!v) return;
    const Uniforms& u = v->u;
    // Uniform values belong to a program, so the screen size is sent at each switch; the quad's
    // own values below go out for every draw.
    if (slot != current_) {
        current_ = slot;
        v->program->Use();
        glUniform2f(u.screen, float(width_), float(height_));
        glUniform1i(u.tex, 0);
    }
    glUniform2f(u.origin, q.origin.x, q.origin.y);
    glUniform2f(u.axisX, q.axisX.x, q.axisX.y);
    glUniform2f(u.axisY, q.axisY.x, q.axisY.y);
    // The axes' lengths give the size in pixels, which also holds for a label's slanted axes.
    glUniform2f(u.size, q.axisX.Magnitude(), q.axisY.Magnitude());
    glUniform4f(u.color, q.color.r, q.color.g, q.color.b, q.color.a);
    glUniform4f(u.color2, q.color2.r, q.color2.g, q.color2.b, q.color2.a);
    glUniform1f(u.radius, q.radius);
    glUniform1f(u.thickness, q.thickness);
    glUniform4f(u.fill, float(q.fillMethod), q.fillAmount, float(q.fillOrigin), q.fillClockwise ? 1.0f : 0.0f);
    glUniform2f(u.gradient, q.shape == UiShape::GradientHorizontal ? 1.0f : 0.0f,
                q.shape == UiShape::GradientVertical ? 1.0f : 0.0f);
    if (q.shape == UiShape::Picture) glBindTexture(GL_TEXTURE_2D, q.texture);
    if (q.shape == UiShape::Text) {
        glBindTexture(GL_TEXTURE_2D, q.texture);
        // The size of one texel in texture coordinates: 1/256 across for a texture 256 wide.
        glUniform2f(u.texel, 1.0f / float(q.textureWidth), 1.0f / float(q.textureHeight));
        glUniform1f(u.outline, q.outlineTexels);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiShapeDrawer::End() {
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace pw
