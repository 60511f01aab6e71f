#pragma once
// The sun's depth map of what stands still, kept from frame to frame over the whole course:
// it is drawn once when a course has settled, touched up only where something still starts to
// move, goes away or newly comes to rest, and each frame the part under the light's box is
// copied into the shadow map, so only moving casters are drawn there every frame.
#include <functional>
#include <vector>

#include "desktop/Gl.h"
#include "desktop/ShadowMap.h"
#include "engine/render/Frustum.h"

namespace pw {

class Mesh;
class MeshRenderer;

// A shadow caster of this frame, as the cache follows it.
struct ShadowCaster {
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    WorldBox box;
    float scale = 1;      // the most the transform stretches the mesh along any axis
    int stillFrames = 0;  // frames in a row it has kept its place and mesh
    bool cached = false;  // drawn into the kept map
    bool outside = false; // standing still but beyond the kept map's window (drawn each frame)
    // Where it lies in the light's view (x, y) and its depth there (z), once it is cached.
    glm::vec3 lo{0.0f}, hi{0.0f};
};

class StaticShadows {
public:
    // A caster counts as standing still once it has kept its place this many frames.
    static constexpr int kSettleFrames = 30;
    // The kept map's largest side in texels; a longer course keeps a window of it round the camera.
    static constexpr int kMaxSide = 2048;

    using DrawCaster = std::function<void(const ShadowCaster&)>;

    StaticShadows() { last_.reserve(2048); }
    ~StaticShadows();
    StaticShadows(const StaticShadows&) = delete;
    StaticShadows& operator=(const StaticShadows&) = delete;

    // `draw` draws one caster's depth with the program, model and light matrices it is handed
    // through SetLightViewProj; it is called inside Update only.
    void SetDrawer(DrawCaster draw, std::function<void(const glm::mat4&)> setLightViewProj);
    // This frame's casters in any order: matched with last frame's by renderer, they come back
    // sorted with their still frames and cached flags; the map's parts under casters that moved
    // or went away are marked for redrawing.
    void Track(std::vector<ShadowCaster>& casters);
    // Brings the kept map up to date for the shadow map's light and texel size, gives the shadow
    // map the kept map's depth range and copies the part under its box into it. False when the
    // kept map cannot be made here (every caster is then drawn each frame as before).
    bool Update(std::vector<ShadowCaster>& casters, ShadowMap& map);
    // Forgets everything (the next Update draws the map afresh).
    void Reset();

    // How many times the whole map has been drawn, and parts of it touched up (for tests).
    int fullDraws() const { return fullDraws_; }
    int partDraws() const { return partDraws_; }

private:
    struct Rect2 {
        glm::vec2 lo{1e30f}, hi{-1e30f};
        bool empty() const { return lo.x > hi.x || lo.y > hi.y; }
        void Add(const glm::vec3& a, const glm::vec3& b) {
            lo = glm::min(lo, glm::vec2(a));
            hi = glm::max(hi, glm::vec2(b));
        }
    };
    bool Refresh(std::vector<ShadowCaster>& casters, ShadowMap& map);
    void Footprint(ShadowCaster& c) const;
    bool Allocate(int width, int height);
    // False when nothing stands still yet, or the map cannot be made here.
    bool DrawAll(std::vector<ShadowCaster>& casters, const ShadowMap& map);
    void Redraw(const std::vector<ShadowCaster>& casters, const Rect2& area);
    void CopyInto(const ShadowMap& map) const;
    void BindForDrawing() const;
    glm::mat4 ViewProj() const;

    DrawCaster draw_;
    std::function<void(const glm::mat4&)> setLightViewProj_;
    std::vector<ShadowCaster> last_;
    Rect2 dirty_;
    GLuint fbo_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0;  // the texture's size
    bool failed_ = false;
    // The map's light, texel, corner (light view, whole texels), size in texels and depth range.
    bool valid_ = false;
    bool windowed_ = false;  // the map holds a window of a course too long for it
    glm::mat4 view_{1.0f};
    float texel_ = 0;
    glm::vec2 corner_{0.0f};
    int cols_ = 0, rows_ = 0;
    float nearZ_ = 0, farZ_ = 1;
    int fullDraws_ = 0, partDraws_ = 0;
    // The light and texel of the last frame, and for how many frames they have held.
    glm::mat4 lastView_{0.0f};
    float lastTexel_ = 0;
    int lightStill_ = 0;
};

}  // namespace pw
