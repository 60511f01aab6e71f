#include "desktop/ui/UiShapeDrawer.h"

#include "desktop/ui/UiShaders.h"

namespace pw {

UiShapeDrawer::~UiShapeDrawer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiShapeDrawer::Abandon() {
    vao_ = vbo_ = 0;
    static_cast<void>(program_.release());  // its context is gone: deleting would call into nothing
}

bool UiShapeDrawer::Init() {
    program_ = std::make_unique<GlProgram>();
    if (!program_->Build("ui", shaders::kUiVertex, shaders::kUiFragment)) return false;
    const GlProgram& p = *program_;
    u_ = {p.Uniform("uScreen"), p.Uniform("uOrigin"), p.Uniform("uAxisX"),     p.Uniform("uAxisY"),
          p.Uniform("uShape"),  p.Uniform("uSize"),   p.Uniform("uColor"),     p.Uniform("uColor2"),
          p.Uniform("uRadius"), p.Uniform("uThickness"), p.Uniform("uFill"),  p.Uniform("uTex"),
          p.Uniform("uTexel"),  p.Uniform("uOutline")};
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

void UiShapeDrawer::Begin(int width, int height) {
    program_->Use();
    glBindVertexArray(vao_);
    glUniform2f(u_.screen, float(width), float(height));
    glUniform1i(u_.tex, 0);
    glActiveTexture(GL_TEXTURE0);
}

void UiShapeDrawer::Draw(const UiQuad& q) {
    glUniform2f(u_.origin, q.origin.x, q.origin.y);
    glUniform2f(u_.axisX, q.axisX.x, q.axisX.y);
    glUniform2f(u_.axisY, q.axisY.x, q.axisY.y);
    glUniform1i(u_.shape, int(q.shape));
    glUniform2f(u_.size, q.axisX.Magnitude(), q.axisY.Magnitude());
    glUniform4f(u_.color, q.color.r, q.color.g, q.color.b, q.color.a);
    glUniform4f(u_.color2, q.color2.r, q.color2.g, q.color2.b, q.color2.a);
    glUniform1f(u_.radius, q.radius);
    glUniform1f(u_.thickness, q.thickness);
    glUniform4f(u_.fill, float(q.fillMethod), q.fillAmount, float(q.fillOrigin), q.fillClockwise ? 1.0f : 0.0f);
    if (q.shape == UiShape::Text) {
        glBindTexture(GL_TEXTURE_2D, q.texture);
        glUniform2f(u_.texel, 1.0f / float(q.textureWidth), 1.0f / float(q.textureHeight));
        glUniform1f(u_.outline, q.outlineTexels);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void UiShapeDrawer::End() {
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace pw
