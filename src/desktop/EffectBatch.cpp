#include "desktop/EffectBatch.h"

#include <cstddef>

namespace pw {

EffectBatch::~EffectBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void EffectBatch::Create(int maxVertices) {
    cpu_.assign(size_t(maxVertices), EffectVertex{});
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cpu_.size() * sizeof(EffectVertex)), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(offsetof(EffectVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(offsetof(EffectVertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(offsetof(EffectVertex, u)));
    glBindVertexArray(0);
}

void EffectBatch::Draw() {
    if (count_ == 0 || !vao_) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // New storage of just the used size, so the upload never waits for the previous frame's draw
    // and never touches (or clears) the whole capacity.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(count_) * sizeof(EffectVertex)), cpu_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, count_);
    glBindVertexArray(0);
}

}  // namespace pw
