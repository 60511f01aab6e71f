#include "desktop/StaticShadows.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"

namespace pw {
namespace {

// The kept map reaches this many texels past what it holds, for the filtered lookup's blend.
constexpr int kMarginTexels = 2;

bool Inside(const glm::vec3& lo, const glm::vec3& hi, const glm::vec2& cornerLo, const glm::vec2& cornerHi) {
    return lo.x >= cornerLo.x && lo.y >= cornerLo.y && hi.x <= cornerHi.x && hi.y <= cornerHi.y;
}

}  // namespace

StaticShadows::~StaticShadows() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void StaticShadows::SetDrawer(DrawCaster draw, std::function<void(const glm::mat4&)> setLightViewProj) {
    draw_ = std::move(draw);
    setLightViewProj_ = std::move(setLightViewProj);
}

void StaticShadows::Reset() {
    last_.clear();
    dirty_ = {};
    valid_ = false;
}

void StaticShadows::Track(std::vector<ShadowCaster>& casters) {
    std::sort(casters.begin(), casters.end(),
              [](const ShadowCaster& a, const ShadowCaster& b) { return a.renderer < b.renderer; });
    auto was = last_.begin();
    for (ShadowCaster& c : casters) {
        for (; was != last_.end() && was->renderer < c.renderer; ++was)
            if (was->cached) dirty_.Add(was->lo, was->hi);  // gone since last frame
        if (was == last_.end() || was->renderer != c.renderer) continue;  // new this frame
        if (was->mesh == c.mesh && was->model == c.model) {
            c.stillFrames = std::min(was->stillFrames + 1, kSettleFrames);
            c.cached = was->cached;
            c.outside = was->outside;
            c.lo = was->lo;
            c.hi = was->hi;
        } else if (was->cached) {
            dirty_.Add(was->lo, was->hi);  // it moved: its old shadow leaves the kept map
        }
        ++was;
    }
    for (; was != last_.end(); ++was)
        if (was->cached) dirty_.Add(was->lo, was->hi);
}

void StaticShadows::Footprint(ShadowCaster& c) const {
    c.lo = glm::vec3(1e30f);
    c.hi = glm::vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = c.box.centre + c.box.half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 p(view_ * glm::vec4(corner, 1.0f));
        c.lo = glm::min(c.lo, p);
        c.hi = glm::max(c.hi, p);
    }
}

bool StaticShadows::Update(std::vector<ShadowCaster>& casters, ShadowMap& map) {
    const bool kept = Refresh(casters, map);
    last_ = casters;  // with what this frame drew, for the next frame's Track
    return kept;
}

bool StaticShadows::Refresh(std::vector<ShadowCaster>& casters, ShadowMap& map) {
    if (failed_ || !draw_) return false;
    // A sun that turns or a view that zooms changes the whole map: it is kept again only once
    // they have held still as long as a caster must.
    if (map.lightView() != lastView_ || map.texelSize() != lastTexel_) {
        lastView_ = map.lightView();
        lastTexel_ = map.texelSize();
        lightStill_ = 0;
        valid_ = false;
        dirty_ = {};
        for (ShadowCaster& c : casters) c.cached = c.outside = false;
    }
    lightStill_ = std::min(lightStill_ + 1, kSettleFrames);
    // Until then, and until something has come to rest, every caster is drawn each frame.
    if (!valid_ && (lightStill_ < kSettleFrames ||
                    std::none_of(casters.begin(), casters.end(),
                                 [](const ShadowCaster& c) { return c.stillFrames >= kSettleFrames; })))
        return false;
    bool full = !valid_;
    const glm::vec2 regionLo = corner_, regionHi = corner_ + glm::vec2(float(cols_), float(rows_)) * texel_;
    if (!full && windowed_)
        full = !Inside(glm::vec3(map.boxCorner(), 0), glm::vec3(map.boxCorner() + map.boxSide(), 0), regionLo, regionHi);
    // Casters that have just come to rest join the kept map, or make it be drawn afresh when
    // they lie beyond it.
    for (ShadowCaster& c : casters) {
        if (full) break;
        if (c.cached || c.outside || c.stillFrames < kSettleFrames) continue;
        Footprint(c);
        full = !Inside(c.lo, c.hi, regionLo, regionHi) || c.lo.z < nearZ_ || c.hi.z > farZ_;
    }
    if (full) {
        if (!DrawAll(casters, map)) return false;
    } else {
        if (!dirty_.empty()) Redraw(casters, dirty_);
        bool bound = false;
        for (ShadowCaster& c : casters) {
            if (c.cached || c.outside || c.stillFrames < kSettleFrames) continue;
            if (!bound) BindForDrawing();
            bound = true;
            draw_(c);
            c.cached = true;
        }
    }
    dirty_ = {};
    map.SetDepthRange(nearZ_, farZ_);
    CopyInto(map);
    return true;
}

bool StaticShadows::DrawAll(std::vector<ShadowCaster>& casters, const ShadowMap& map) {
    valid_ = false;
    view_ = map.lightView();
    texel_ = map.texelSize();
    Rect2 all;
    float lowZ = 1e30f, highZ = -1e30f;
    for (ShadowCaster& c : casters) {
        c.cached = c.outside = false;
        if (c.stillFrames < kSettleFrames) continue;
        Footprint(c);
        all.Add(c.lo, c.hi);
        lowZ = std::min(lowZ, c.lo.z);
        highZ = std::max(highZ, c.hi.z);
    }
    if (all.empty()) return false;
    // Depths reach as far towards the light and away from it as the shadow map's own would.
    const float side = map.boxSide();
    nearZ_ = lowZ - 1.5f * side;
    farZ_ = highZ + 0.5f * side;
    glm::ivec2 lo(glm::floor(all.lo / texel_)), hi(glm::ceil(all.hi / texel_));
    lo -= kMarginTexels;
    hi += kMarginTexels;
    windowed_ = hi.x - lo.x > kMaxSide || hi.y - lo.y > kMaxSide;
    if (windowed_) {
        // Too long a course for one map: a window of it round the light's box, moved on when the
        // box leaves it.
        const glm::ivec2 centre(glm::round((map.boxCorner() + side / 2) / texel_));
        for (int axis = 0; axis < 2; ++axis) {
            if (hi[axis] - lo[axis] <= kMaxSide) continue;
            lo[axis] = std::clamp(centre[axis] - kMaxSide / 2, lo[axis], hi[axis] - kMaxSide);
            hi[axis] = lo[axis] + kMaxSide;
        }
    }
    corner_ = glm::vec2(lo) * texel_;
    cols_ = hi.x - lo.x;
    rows_ = hi.y - lo.y;
    if (!Allocate(cols_, rows_)) {
        failed_ = true;
        return false;
    }
    valid_ = true;
    ++fullDraws_;
    BindForDrawing();
    glClear(GL_DEPTH_BUFFER_BIT);
    const glm::vec2 regionHi = corner_ + glm::vec2(float(cols_), float(rows_)) * texel_;
    for (ShadowCaster& c : casters) {
        if (c.stillFrames < kSettleFrames) continue;
        if (!Inside(c.lo, c.hi, corner_, regionHi)) {
            c.outside = true;
            continue;
        }
        draw_(c);
        c.cached = true;
    }
    return true;
}

void StaticShadows::Redraw(const std::vector<ShadowCaster>& casters, const Rect2& area) {
    // Clamped while still in floats: something far off the map must not overflow the texel numbers.
    const glm::vec2 size{float(cols_), float(rows_)};
    const glm::ivec2 lo(glm::clamp(glm::floor((area.lo - corner_) / texel_) - float(kMarginTexels), glm::vec2(0), size));
    const glm::ivec2 hi(glm::clamp(glm::ceil((area.hi - corner_) / texel_) + float(kMarginTexels), glm::vec2(0), size));
    if (lo.x >= hi.x || lo.y >= hi.y) return;
    ++partDraws_;
    BindForDrawing();
    glEnable(GL_SCISSOR_TEST);
    glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    const glm::vec2 areaLo = corner_ + glm::vec2(lo) * texel_, areaHi = corner_ + glm::vec2(hi) * texel_;
    for (const ShadowCaster& c : casters)
        if (c.cached && c.lo.x <= areaHi.x && c.hi.x >= areaLo.x && c.lo.y <= areaHi.y && c.hi.y >= areaLo.y) draw_(c);
    glDisable(GL_SCISSOR_TEST);
}

bool StaticShadows::Allocate(int width, int height) {
    if (texture_ && width <= width_ && height <= height_) return true;
    width = std::max(width, width_);
    height = std::max(height, height_);
    if (!texture_) {
        glGenTextures(1, &texture_);
        glGenFramebuffers(1, &fbo_);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Warning("[render] the kept shadow map cannot be created on this GPU; drawing every shadow each frame");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

glm::mat4 StaticShadows::ViewProj() const {
    const glm::vec2 hi = corner_ + glm::vec2(float(cols_), float(rows_)) * texel_;
    return glm::orthoLH_NO(corner_.x, hi.x, corner_.y, hi.y, nearZ_, farZ_) * view_;
}

void StaticShadows::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, cols_, rows_);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    setLightViewProj_(ViewProj());
}

void StaticShadows::CopyInto(const ShadowMap& map) const {
    const int size = map.size();
    const glm::ivec2 at(glm::round((map.boxCorner() - corner_) / texel_));
    const int x0 = std::max(0, at.x), x1 = std::min(cols_, at.x + size);
    const int y0 = std::max(0, at.y), y1 = std::min(rows_, at.y + size);
    // A copy that fills the whole map needs no clear first (which a software renderer would
    // have to finish before it copies).
    const bool fills = x0 == at.x && y0 == at.y && x1 == at.x + size && y1 == at.y + size;
    map.BeginDraw(!fills);
    if (x0 >= x1 || y0 >= y1) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(x0, y0, x1, y1, x0 - at.x, y0 - at.y, x1 - at.x, y1 - at.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer());
}

}  // namespace pw
