#pragma once
// A fixed-size buffer of coloured triangles rebuilt every frame (trail ribbons, particle
// billboards): the CPU side is allocated once, the GPU buffer is refilled in one upload.
#include <vector>

#include "desktop/Gl.h"
#include "engine/Math.h"
#include "engine/ui/Color.h"

namespace pw {

struct EffectVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

class EffectBatch {
public:
    EffectBatch() = default;
    ~EffectBatch();
    EffectBatch(const EffectBatch&) = delete;
    EffectBatch& operator=(const EffectBatch&) = delete;

    void Create(int maxVertices);
    void Clear() { count_ = 0; }
    bool HasRoom(int vertices) const { return count_ + vertices <= int(cpu_.size()); }
    void Push(const Vec3& p, const Color& c, float u, float v) {
        cpu_[size_t(count_++)] = {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v};
    }
    int count() const { return count_; }
    // Uploads and draws what was pushed since Clear.
    void Draw();

private:
    std::vector<EffectVertex> cpu_;
    int count_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace pw
