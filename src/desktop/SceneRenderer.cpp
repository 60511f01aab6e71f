// The scene renderer. Sections, in order:
//   helpers          colour mixing, view footprints, the water grid, sort keys, view boxes
//   programs         the lit shader variants per material and the shared programs
//   frame            Render: every mesh's world box once, the shadow map, then cameras in depth
//                    order, each with opaque meshes nearest first, water, sky, transparent
//                    meshes, trails, particles; then the UI
//   per camera       DrawShadows, DrawCamera, DrawSky, SetLighting, DrawMeshes, DrawBatch: a mesh
//                    is drawn only where a view (or, as a caster, its shadow) can be seen, with
//                    the coarsest stand-in that differs from it by under a pixel (a shadow texel)
//   effects          DrawWater, DrawTrails, DrawParticles
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "desktop/SceneShaders.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSurface.h"

namespace pw {
namespace {

constexpr int kMaxEffectVertices = 96 * 1024;
constexpr int kSweepEveryFrames = 300;
// Bits of a lit shader variant (the #defines in SceneShaders.h).
constexpr int kVariantShadows = 1, kVariantSpecular = 2, kVariantEmissive = 4, kVariantUnlit = 8;
constexpr int kMeshVariants = 16;
// The sky's grid: rows about ten pixels tall on a phone-sized view keep the gradient smooth.
constexpr int kSkyColumns = 4, kSkyRows = 96;
// How far a shadow is followed when the light does not go down (a sun at or below the horizon).
constexpr float kFarShadowLength = 1e4f;
// The draws are handed on in batches of about this many triangles: a software renderer then
// rasterises one batch on its worker threads while this thread prepares the next.
constexpr int kFlushTriangles = 6000;

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void SetColor3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The x/z box of the part of a camera's view that lies between two heights (a slab around the
// water): its corners are the view box's corners inside the slab and its edges' crossings of the
// slab's planes. False when the view does not reach the slab.
struct Footprint {
    float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
    void Add(const glm::vec3& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    bool empty() const { return minX > maxX; }
};

Footprint ViewFootprint(const glm::mat4& viewProj, float low, float high) {
    const glm::mat4 inv = glm::inverse(viewProj);
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = inv * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[i] = glm::vec3(c) / c.w;
    }
    Footprint f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3& p = corners[i];
        if (p.y >= low && p.y <= high) f.Add(p);
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (i & bit) continue;
            const glm::vec3& q = corners[i | bit];
            for (float y : {low, high})
                if ((p.y - y) * (q.y - y) < 0) f.Add(p + (q - p) * ((y - p.y) / (q.y - p.y)));
        }
    }
    return f;
}

// Lines of a grid square `half` cells from its centre to each edge: one cell apart out to
// `fine`, then each gap about a third wider than the one before, since far cells cover few
// pixels and lie deep in the fog.
std::vector<float> WaterLines(int half, int fine) {
    std::vector<float> side{0};
    for (int at = 0, step = 1; at < half;) {
        if (at >= fine) step = std::max(step + 1, int(std::lround(float(step) * 1.35f)));
        at = std::min(at + step, half);
        side.push_back(float(at));
    }
    std::vector<float> lines;
    for (auto it = side.rbegin(); it != side.rend(); ++it)
        if (*it > 0) lines.push_back(-*it);
    lines.insert(lines.end(), side.begin(), side.end());
    return lines;
}

// A flat grid through `lines` on both axes, indexed row by row (z), six indices per cell.
std::shared_ptr<const Mesh> WaterGridMesh(const std::vector<float>& lines) {
    auto m = std::make_shared<Mesh>();
    const auto n = uint32_t(lines.size());
    for (float z : lines)
        for (float x : lines) m->vertices.push_back({Vec3{x, 0, z}, Vec3::Up()});
    for (uint32_t r = 0; r + 1 < n; ++r)
        for (uint32_t c = 0; c + 1 < n; ++c) {
            const uint32_t a = r * n + c, b = a + 1, d = a + n, e = d + 1;
            m->indices.insert(m->indices.end(), {a, d, e, a, e, b});
        }
    m->RecalculateBounds();
    return m;
}

// The cell of `lines` that holds v: -1 before the first line, the cell count past the last.
int CellOf(const std::vector<float>& lines, float v) {
    return int(std::upper_bound(lines.begin(), lines.end(), v) - lines.begin()) - 1;
}

// How far the far side of a mesh's box is from `from`. Sorting by it puts a wide floor,
// which lies behind what stands on it, after those things.
float FarSide(const WorldBox& box, const Vec3& from) {
    return glm::distance(box.centre, glm::vec3(from.x, from.y, from.z)) + box.radius();
}

// The most a transform stretches anything along one axis.
float MaxScale(const glm::mat4& model) {
    return std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                               glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                               glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
}

// A camera's view-projection in its viewport (whole pixels) on a width x height screen.
glm::mat4 ViewProjection(const Camera& camera, int width, int height) {
    const Rect px = camera.PixelRect(width, height);
    const float w = float(std::lround(px.width)), h = float(std::lround(px.height));
    return camera.ProjectionMatrix(w / std::max(h, 1.0f)) * camera.ViewMatrix();
}

}  // namespace

// A lit program (a mesh or water variant) with its uniforms looked up once.
struct SceneRenderer::LitProgram {
    GlProgram program;
    GLint lightDir = -1, lightColor = -1, ambient = -1, shadowStrength = -1, shadowBias = -1, shadowMap = -1, cameraPos = -1;
    GLint fog = -1, fogColor = -1, lightViewProj = -1;
    GLint model = -1, normalMat = -1, viewProj = -1, color = -1, look = -1;

    bool Build(const char* name, const char* vertex, const char* fragmentMain, int variant) {
        std::string defines = "#define PW_BATCH " + std::to_string(kMeshBatch) + "\n";
        if (variant & kVariantShadows) defines += "#define PW_SHADOWS\n";
        if (variant & kVariantSpecular) defines += "#define PW_SPECULAR\n";
        if (variant & kVariantEmissive) defines += "#define PW_EMISSIVE\n";
        if (variant & kVariantUnlit) defines += "#define PW_UNLIT\n";
        const std::string vs = defines + vertex;
        const std::string fs = defines + shaders::kLighting + fragmentMain;
        if (!program.Build(name, vs.c_str(), fs.c_str())) return false;
        const GlProgram& p = program;
        lightDir = p.Uniform("uLightDir");
        lightColor = p.Uniform("uLightColor");
        ambient = p.Uniform("uAmbient");
        shadowStrength = p.Uniform("uShadowStrength");
        shadowBias = p.Uniform("uShadowBias");
        shadowMap = p.Uniform("uShadowMap");
        cameraPos = p.Uniform("uCameraPos");
        fog = p.Uniform("uFog");
        fogColor = p.Uniform("uFogColor");
        lightViewProj = p.Uniform("uLightViewProj");
        model = p.Uniform("uModel");
        normalMat = p.Uniform("uNormalMat");
        viewProj = p.Uniform("uViewProj");
        color = p.Uniform("uColor");
        look = p.Uniform("uLook");
        return true;
    }
    bool built() const { return program.id() != 0; }
};

namespace {

// The shortest variant that draws this mesh as its material says.
int MeshVariantOf(const MeshRenderer& r, bool shadowsOn) {
    const Material& m = r.material;
    const bool glows = m.emissive.r > 0 || m.emissive.g > 0 || m.emissive.b > 0;
    if (m.unlit) return kVariantUnlit | (glows ? kVariantEmissive : 0);
    return (shadowsOn && r.receiveShadows ? kVariantShadows : 0) | (m.specular > 0 ? kVariantSpecular : 0) |
           (glows ? kVariantEmissive : 0);
}

}  // namespace

struct SceneRenderer::Programs {
    // Mesh variants by the bits of MeshVariantOf; an unlit one has no shadow or highlight bits.
    std::array<LitProgram, kMeshVariants> mesh;
    // Water without and with shadows.
    std::array<LitProgram, 2> water;
    GlProgram depth, sky, effect;
    GLint depthModel = -1, depthLightViewProj = -1;
};

// What a camera sees this frame, and how big things look in it.
struct SceneRenderer::CameraView {
    Frustum frustum;
    glm::vec3 eye, forward;
    bool orthographic;
    float nearPlane;
    float pixelsPerUnit;  // at a depth of one unit, or everywhere when orthographic

    CameraView(const Camera& camera, const glm::mat4& viewProj, float heightPx)
        : frustum(viewProj),
          eye(camera.transform()->position()),
          forward(camera.transform()->forward()),
          orthographic(camera.orthographic),
          nearPlane(camera.nearClipPlane),
          pixelsPerUnit(orthographic ? heightPx / (2 * std::max(camera.orthographicSize, 1e-6f))
                                     : heightPx / (2 * std::tan(glm::radians(camera.fieldOfView) / 2))) {}

    // The shape error (in the mesh's own units) a mesh may have and still draw within
    // kMaxShapeErrorPixels of itself: its box's nearest depth sets how large it looks.
    float AllowedError(const WorldBox& box, float scale) const {
        float px = pixelsPerUnit;
        if (!orthographic) {
            const float depth = glm::dot(box.centre - eye, forward) - glm::dot(glm::abs(forward), box.half);
            if (depth <= nearPlane) return 0;
            px /= depth;
        }
        return kMaxShapeErrorPixels / std::max(px * scale, 1e-9f);
    }
};

struct SceneRenderer::FrameLight {
    Vec3 towardsLight{0, 1, 0};
    float biasScale = 1;  // the shadow lookup's bias for the map's depth range
    Color color = Color::Black();
    float shadowStrength = 0;
    bool shadows = false;
    glm::mat4 viewProj{1.0f};
};

SceneRenderer::SceneRenderer() : programs_(std::make_unique<Programs>()) {}

SceneRenderer::~SceneRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneRenderer::Init() {
    Programs& p = *programs_;
    bool ok = p.depth.Build("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment) &&
              p.sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) &&
              p.effect.Build("effects", shaders::kEffectVertex, shaders::kEffectFragment);
    for (int v = 0; ok && v < kMeshVariants; ++v)
        if (!(v & kVariantUnlit) || !(v & (kVariantShadows | kVariantSpecular)))
            ok = p.mesh[size_t(v)].Build("mesh", shaders::kMeshVertex, shaders::kMeshFragmentMain, v);
    for (int v = 0; ok && v < 2; ++v)
        ok = p.water[size_t(v)].Build("water", shaders::kWaterVertex, shaders::kWaterFragmentMain,
                                      kVariantSpecular | (v ? kVariantShadows : 0));
    if (!ok || !scaled_.Init()) return false;
    p.depthModel = p.depth.Uniform("uModel");
    p.depthLightViewProj = p.depth.Uniform("uLightViewProj");

    shadowsReady_ = shadow_.Create(kShadowMapSize);
    staticShadows_.SetDrawer([this](const ShadowCaster& c) { DrawCaster(c); },
                             [this](const glm::mat4& lightViewProj) {
                                 programs_->depth.Use();
                                 glUniformMatrix4fv(programs_->depthLightViewProj, 1, GL_FALSE,
                                                    glm::value_ptr(lightViewProj));
                                 glCullFace(GL_BACK);
                                 glFrontFace(GL_CW);
                             });
    casters_.reserve(2048);
    trailBatch_.Create(kMaxEffectVertices);
    particleBatch_.Create(kMaxEffectVertices);
    waterLines_ = WaterLines(kWaterGrid / 2, kWaterFineCells);
    waterGrid_ = WaterGridMesh(waterLines_);
    waterCounts_.resize(waterLines_.size());
    waterOffsets_.resize(waterLines_.size());
    glGenVertexArrays(1, &emptyVao_);
    cameras_.reserve(16);
    views_.reserve(16);
    placed_.reserve(2048);
    transparent_.reserve(2048);
    opaque_.reserve(2048);
    return true;
}

// ---------------------------------------------------------------- frame

void SceneRenderer::Render(const ViewBox& view, int windowWidth, int windowHeight, UiPass& ui) {
    const double start = NowMs();
    view_ = view;
    const int width = view.width, height = view.height;
    passMs_.fill(0);
    passStart_ = start;
    meshDraws_ = 0;
    meshTriangles_ = 0;
    const RenderSettings& rs = RenderWorld::Current().settings;
    // The scene goes into its own picture: the view's size, or less when it is drawn scaled down.
    int sceneW = width, sceneH = height;
    sceneFbo_ = 0;
    const int w = std::max(1, int(std::lround(float(width) * scale_)));
    const int h = std::max(1, int(std::lround(float(height) * scale_)));
    if (scaled_.Resize(w, h)) {
        sceneW = w;
        sceneH = h;
        sceneFbo_ = scaled_.framebuffer();
    }
    SortCameras();
    GatherMeshes(sceneW, sceneH);

    // Each target is drawn whole before the next: a software renderer then starts each one from
    // its clear instead of storing a cleared picture and reading it back.
    const FrameLight light = DrawSunShadows(sceneW, sceneH, rs);
    if (sceneFbo_) {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glViewport(0, 0, sceneW, sceneH);
        ClearTarget();
        for (const Camera* camera : cameras_) DrawCamera(*camera, sceneW, sceneH, light, rs);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ClearWindow(view, windowWidth, windowHeight, rs);
        scaled_.DrawStretched(view.x, view.y, width, height);
    } else {
        ClearWindow(view, windowWidth, windowHeight, rs);
        glViewport(view.x, view.y, width, height);
        for (const Camera* camera : cameras_) DrawCamera(*camera, sceneW, sceneH, light, rs);
    }

    if (timingSync_) glFinish();
    const double afterScene = NowMs();
    glViewport(view.x, view.y, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui.Draw(width, height);
    if (timingSync_) glFinish();
    sceneMs_ = afterScene - start;
    uiMs_ = NowMs() - afterScene;

    if (++framesSinceSweep_ >= kSweepEveryFrames) {
        framesSinceSweep_ = 0;
        meshes_.ReleaseUnused();
    }
}

SceneRenderer::FrameLight SceneRenderer::DrawSunShadows(int sceneW, int sceneH, const RenderSettings& rs) {
    FrameLight light;
    const Light* sun = Sun();
    if (!sun) return light;
    light.towardsLight = -sun->direction();
    light.color = sun->color * Color(sun->intensity, sun->intensity, sun->intensity, 1);
    light.shadowStrength = sun->shadowStrength;
    light.shadows = shadowsReady_ && sun->shadows != LightShadows::None && !cameras_.empty();
    if (!light.shadows) return light;
    const Camera& main = Camera::main() ? *Camera::main() : *cameras_.front();
    Rect px = main.PixelRect(sceneW, sceneH);
    DrawShadows(main, px.width / std::max(px.height, 1.0f), *sun, rs);
    light.viewProj = shadow_.viewProjection();
    // The bias was set for a map four box halves deep; a deeper one needs it smaller.
    light.biasScale = 2 * shadow_.boxSide() / std::max(shadow_.depthFar() - shadow_.depthNear(), 1e-6f);
    EndPass(ScenePass::Shadows);
    return light;
}

void SceneRenderer::ClearTarget() {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::ClearWindow(const ViewBox& view, int windowWidth, int windowHeight, const RenderSettings& rs) const {
    // The backdrop goes round the view on the window itself.
    glViewport(0, 0, windowWidth, windowHeight);
    ClearTarget();
    DrawBackdrop(view, windowWidth, windowHeight, rs);
}

void SceneRenderer::DrawBackdrop(const ViewBox& view, int windowWidth, int windowHeight, const RenderSettings& rs) const {
    if (view.width >= windowWidth && view.height >= windowHeight) return;
    // The sky's gradient in bands of cleared rows, on both sides of the view.
    constexpr int kBands = 48;
    glEnable(GL_SCISSOR_TEST);
    for (int band = 0; band < kBands; ++band) {
        const int y0 = windowHeight * band / kBands, y1 = windowHeight * (band + 1) / kBands;
        if (y1 <= y0) continue;
        const Color c = Mix(rs.sky.horizon, rs.sky.top, (float(band) + 0.5f) / float(kBands));
        glClearColor(c.r, c.g, c.b, 1);
        glScissor(0, y0, view.x, y1 - y0);
        glClear(GL_COLOR_BUFFER_BIT);
        const int right = view.x + view.width;
        glScissor(right, y0, windowWidth - right, y1 - y0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::SetResolutionScale(float scale) { scale_ = std::clamp(scale, 0.25f, 1.0f); }

void SceneRenderer::SortCameras() {
    cameras_.clear();
    for (Camera* c : RenderWorld::Current().cameras) cameras_.push_back(c);
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void SceneRenderer::GatherMeshes(int width, int height) {
    placed_.clear();
    for (const MeshRenderer* r : RenderWorld::Current().meshRenderers) {
        if (!r->mesh) continue;
        const Vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
        const glm::mat4& model = r->transform()->localToWorldMatrix();
        placed_.push_back({r, WorldBox::Of(model, glm::vec3(lo), glm::vec3(hi)), MaxScale(model)});
    }
    floorY_ = 1e30f;
    for (const Placed& at : placed_) floorY_ = std::min(floorY_, at.box.centre.y - at.box.half.y);
    for (const WaterSurface* w : RenderWorld::Current().water)
        floorY_ = std::min(floorY_, w->level() - 2 * std::abs(w->waveStrength));
    views_.clear();
    for (const Camera* c : cameras_) views_.emplace_back(ViewProjection(*c, width, height));
}

const Light* SceneRenderer::Sun() const {
    const auto& lights = RenderWorld::Current().lights.items();
    return lights.empty() ? nullptr : lights.front();
}

void SceneRenderer::DrawShadows(const Camera& camera, float aspect, const Light& sun, const RenderSettings& rs) {
    shadow_.Fit(camera, aspect, sun.direction(), rs.shadowDistance);
    casters_.clear();
    for (const Placed& at : placed_) {
        const MeshRenderer* r = at.renderer;
        if (r->castShadows && !r->material.transparent)
            casters_.push_back({r, r->mesh.get(), r->transform()->localToWorldMatrix(), at.box, at.scale});
    }
    // What stands still comes from the kept map; only what moves is drawn here.
    staticShadows_.Track(casters_);
    const bool kept = staticShadows_.Update(casters_, shadow_);
    shadow_.BeginDraw(!kept);
    Programs& p = *programs_;
    p.depth.Use();
    glUniformMatrix4fv(p.depthLightViewProj, 1, GL_FALSE, glm::value_ptr(shadow_.viewProjection()));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the light's view is left-handed too
    lightBox_ = Frustum(shadow_.viewProjection());
    const glm::vec3 travel(sun.direction());
    for (const ShadowCaster& c : casters_) {
        if ((kept && c.cached) || !lightBox_.Overlaps(c.box) || !ShadowSeen(c.box, travel)) continue;
        DrawCaster(c);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    shadow_.EndDraw();
}

void SceneRenderer::DrawCaster(const ShadowCaster& c) {
    // From the light a closed mesh shows only its outward faces, the nearest of which is all
    // the map keeps; open ones (planes) must cast from both sides.
    const MeshRenderer& r = *c.renderer;
    r.mesh->closed ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    const float allowed = kMaxShapeErrorTexels * shadow_.texelSize() / std::max(c.scale, 1e-6f);
    const GlMesh& gl = meshes_.Get(Mesh::Coarsest(r.mesh, allowed));
    glUniformMatrix4fv(programs_->depthModel, 1, GL_FALSE, glm::value_ptr(c.model));
    glBindVertexArray(gl.vao);
    glDrawElements(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr);
    ++meshDraws_;
    meshTriangles_ += gl.indexCount / 3;
    CountForFlush(gl.indexCount / 3);
}

bool SceneRenderer::ShadowSeen(const WorldBox& box, const glm::vec3& travel) const {
    // The shadow runs from the caster along the light down to the lowest surface that can
    // receive it; widened by the two texels the filtered lookup blends.
    const float reach = box.radius() + 2 * shadow_.texelSize();
    const float drop = box.centre.y + reach - floorY_;
    const float length = travel.y < -1e-3f ? std::max(drop, 0.0f) / -travel.y : kFarShadowLength;
    const glm::vec3 sweep = travel * length;
    return std::any_of(views_.begin(), views_.end(),
                       [&](const Frustum& v) { return v.OverlapsSwept(box.centre, reach, sweep); });
}

void SceneRenderer::DrawCamera(const Camera& camera, int width, int height, const FrameLight& light,
                               const RenderSettings& rs) {
    Rect px = camera.PixelRect(width, height);
    // Into the window the camera's rect sits in the view box; a scaled target is the box alone.
    const int boxX = sceneFbo_ ? 0 : view_.x, boxY = sceneFbo_ ? 0 : view_.y;
    auto x = GLint(std::lround(px.x)) + boxX, y = GLint(std::lround(px.y)) + boxY;
    auto w = GLsizei(std::lround(px.width)), h = GLsizei(std::lround(px.height));
    if (w <= 0 || h <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const glm::mat4 viewProj = ViewProjection(camera, width, height);
    const CameraView view(camera, viewProj, float(h));
    switch (camera.clearFlags) {
    case CameraClear::Sky: {
        // The sky fills what meshes and water leave. The water is drawn before it and hides it,
        // so the colour the water blends over is the sky's low colour, cleared here.
        const Color under = Mix(rs.sky.horizon, rs.sky.bottom, 0.5f);
        glClearColor(under.r, under.g, under.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClear::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
    }

    const Vec3 camPos = camera.transform()->position();
    Programs& p = *programs_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());

    for (LitProgram& lp : p.mesh)
        if (lp.built()) SetLighting(lp, light, rs, camPos, viewProj);
    for (LitProgram& lp : p.water) SetLighting(lp, light, rs, camPos, viewProj);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed view: outward faces appear clockwise on screen
    glDisable(GL_BLEND);
    DrawMeshes(camera, view, false, light.shadows, rs);
    EndPass(ScenePass::Opaque);
    // The water writes depth, so the sky after it shades only the pixels both leave uncovered.
    p.water[light.shadows ? 1 : 0].program.Use();
    glDepthMask(GL_TRUE);
    DrawWater(camera, viewProj, light.shadows);
    EndPass(ScenePass::Water);
    if (camera.clearFlags == CameraClear::Sky && !WaterHidesSky(camera, viewProj)) DrawSky(camera, viewProj, rs);
    EndPass(ScenePass::Sky);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawMeshes(camera, view, true, light.shadows, rs);
    EndPass(ScenePass::Transparent);

    glDisable(GL_CULL_FACE);
    p.effect.Use();
    glUniformMatrix4fv(p.effect.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    DrawTrails(camera, viewProj);
    DrawParticles(camera, viewProj);
    EndPass(ScenePass::Effects);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::EndPass(ScenePass pass) {
    if (!timingSync_ || !passTiming_) return;
    glFinish();
    const double now = NowMs();
    passMs_[size_t(pass)] += now - passStart_;
    passStart_ = now;
}

bool SceneRenderer::WaterHidesSky(const Camera& camera, const glm::mat4& viewProj) const {
    // The view's corner rays run from the near plane to the far one. When each of them passes
    // down through every wave height inside the drawn square, so do all rays between them
    // (the square is convex): the water then covers every pixel the meshes leave.
    const glm::mat4 inv = glm::inverse(viewProj);
    auto at = [&](float x, float y, float z) {
        const glm::vec4 p = inv * glm::vec4(x, y, z, 1);
        return glm::vec3(p) / p.w;
    };
    const Vec3 eye = camera.transform()->position();
    for (const WaterSurface* water : RenderWorld::Current().water) {
        if (!camera.Draws(water->gameObject()->layer())) continue;
        const float reach = 2 * std::abs(water->waveStrength);
        const float top = water->level() + reach, bottom = water->level() - reach;
        // The grid follows the camera in whole cells; a cell's margin keeps clear of its edge.
        const float half = water->extent * (1 - 2.0f / float(kWaterGrid));
        auto inside = [&](const glm::vec3& a, const glm::vec3& b, float y) {
            const glm::vec3 p = a + (b - a) * ((y - a.y) / (b.y - a.y));
            return std::abs(p.x - eye.x) < half && std::abs(p.z - eye.z) < half;
        };
        bool covers = true;
        for (int i = 0; i < 4 && covers; ++i) {
            const float x = i & 1 ? 1.0f : -1.0f, y = i & 2 ? 1.0f : -1.0f;
            const glm::vec3 a = at(x, y, -1), b = at(x, y, 1);
            covers = a.y > top && b.y < bottom && inside(a, b, top) && inside(a, b, bottom);
        }
        if (covers) return true;
    }
    return false;
}

void SceneRenderer::DrawSky(const Camera& camera, const glm::mat4& viewProj, const RenderSettings& rs) {
    GlProgram& sky = programs_->sky;
    sky.Use();
    glUniformMatrix4fv(sky.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glUniform1i(sky.Uniform("uOrtho"), camera.orthographic ? 1 : 0);
    glUniform2f(sky.Uniform("uGrid"), float(kSkyColumns), float(kSkyRows));
    SetColor3(sky.Uniform("uTop"), rs.sky.top);
    SetColor3(sky.Uniform("uHorizon"), rs.sky.horizon);
    SetColor3(sky.Uniform("uBottom"), rs.sky.bottom);
    glUniform1f(sky.Uniform("uSharpness"), std::max(rs.sky.sharpness, 0.05f));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::SetLighting(LitProgram& lp, const FrameLight& light, const RenderSettings& rs, const Vec3& cameraPos,
                                const glm::mat4& viewProj) {
    lp.program.Use();
    glUniform3f(lp.lightDir, light.towardsLight.x, light.towardsLight.y, light.towardsLight.z);
    SetColor3(lp.lightColor, light.color);
    SetColor3(lp.ambient, rs.ambient);
    glUniform1f(lp.shadowStrength, light.shadowStrength);
    glUniform1f(lp.shadowBias, light.biasScale);
    glUniform1i(lp.shadowMap, 0);
    glUniform3f(lp.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
    glUniform4f(lp.fog, rs.fogStart, 1.0f / std::max(rs.fogEnd - rs.fogStart, 0.001f), rs.fog ? 1.0f : 0.0f, 0);
    SetColor3(lp.fogColor, rs.fogColor);
    glUniformMatrix4fv(lp.lightViewProj, 1, GL_FALSE, glm::value_ptr(light.viewProj));
    glUniformMatrix4fv(lp.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
}

void SceneRenderer::DrawMeshes(const Camera& camera, const CameraView& view, bool transparent, bool shadowsOn,
                               const RenderSettings& rs) {
    currentVariant_ = -1;
    const Vec3 camPos = camera.transform()->position();
    auto seen = [&](const Placed& at) {
        return at.renderer->material.transparent == transparent && camera.Draws(at.renderer->gameObject()->layer()) &&
               view.frustum.Overlaps(at.box);
    };
    auto queued = [&](float key, const Placed& at) {
        // Outside the light's box the map says "lit" everywhere: no lookup needed.
        const bool shadowed = shadowsOn && lightBox_.Overlaps(at.box);
        return Queued{key, at.renderer, &Mesh::Coarsest(at.renderer->mesh, view.AllowedError(at.box, at.scale)),
                      MeshVariantOf(*at.renderer, shadowed), false};
    };
    if (!transparent) {
        // Nearest first, so the depth test turns hidden pixels away before they are shaded; copies
        // of a mesh further back join the nearest one's batch.
        opaque_.clear();
        for (const Placed& at : placed_)
            if (seen(at)) opaque_.push_back(queued(FarSide(at.box, camPos), at));
        std::sort(opaque_.begin(), opaque_.end(), [](const Queued& a, const Queued& b) { return a.key < b.key; });
        for (size_t i = 0; i < opaque_.size(); ++i) {
            if (opaque_[i].drawn) continue;
            int n = 0;
            for (size_t j = i; j < opaque_.size() && n < kMeshBatch; ++j)
                if (!opaque_[j].drawn && opaque_[j].mesh->get() == opaque_[i].mesh->get() &&
                    opaque_[j].variant == opaque_[i].variant) {
                    opaque_[j].drawn = true;
                    batch_[size_t(n++)] = &opaque_[j];
                }
            DrawBatch(n, rs);
        }
        return;
    }
    // Far first, one at a time: each blends over what is behind it.
    transparent_.clear();
    for (const Placed& at : placed_)
        if (seen(at))
            transparent_.push_back(queued((at.renderer->transform()->position() - camPos).SqrMagnitude(), at));
    std::sort(transparent_.begin(), transparent_.end(), [](const Queued& a, const Queued& b) { return a.key > b.key; });
    for (const Queued& q : transparent_) {
        batch_[0] = &q;
        DrawBatch(1, rs);
    }
}

void SceneRenderer::DrawBatch(int count, const RenderSettings& rs) {
    const Queued& first = *batch_[0];
    const LitProgram& p = programs_->mesh[size_t(first.variant)];
    if (first.variant != currentVariant_) {
        currentVariant_ = first.variant;
        p.program.Use();
    }
    for (int i = 0; i < count; ++i) {
        const MeshRenderer& r = *batch_[size_t(i)]->renderer;
        const glm::mat4& model = r.transform()->localToWorldMatrix();
        const Material& m = r.material;
        const Color c = m.racerColorId >= 0 ? rs.RacerColor(m.racerColorId).WithAlpha(m.color.a) : m.color;
        instances_.model[size_t(i)] = model;
        instances_.normal[size_t(i)] = glm::inverseTranspose(glm::mat3(model));
        instances_.color[size_t(i)] = {c.r, c.g, c.b, m.transparent ? c.a : 1.0f};
        instances_.look[size_t(i)] = {m.emissive.r, m.emissive.g, m.emissive.b, m.specular};
    }
    glUniformMatrix4fv(p.model, count, GL_FALSE, glm::value_ptr(instances_.model[0]));
    glUniformMatrix3fv(p.normalMat, count, GL_FALSE, glm::value_ptr(instances_.normal[0]));
    glUniform4fv(p.color, count, glm::value_ptr(instances_.color[0]));
    glUniform4fv(p.look, count, glm::value_ptr(instances_.look[0]));
    const GlMesh& gl = meshes_.Get(*first.mesh);
    glBindVertexArray(gl.vao);
    glDrawElementsInstanced(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
    const int triangles = gl.indexCount / 3 * count;
    ++meshDraws_;
    meshTriangles_ += triangles;
    CountForFlush(triangles);
}

void SceneRenderer::CountForFlush(int triangles) {
    trianglesSinceFlush_ += triangles;
    if (trianglesSinceFlush_ >= kFlushTriangles) {
        glFlush();
        trianglesSinceFlush_ = 0;
    }
}

void SceneRenderer::DrawWater(const Camera& camera, const glm::mat4& viewProj, bool shadowsOn) {
    const LitProgram& lit = programs_->water[shadowsOn ? 1 : 0];
    const GlProgram& prog = lit.program;
    const double now = Runtime::Current() ? Runtime::Current()->time() : 0.0;
    const Vec3 camPos = camera.transform()->position();
    for (const WaterSurface* water : RenderWorld::Current().water) {
        if (!camera.Draws(water->gameObject()->layer())) continue;
        // Only the grid rows and columns under the camera's view are drawn; a view entirely above
        // or below the waves (a corner preview) draws none.
        const float reach = 2 * std::abs(water->waveStrength);
        const Footprint seen = ViewFootprint(viewProj, water->level() - reach, water->level() + reach);
        if (seen.empty()) continue;
        // The grid moves with the camera in whole finest cells so the waves stay put in the world.
        const float cell = water->extent * 2 / float(kWaterGrid);
        const float cx = std::floor(camPos.x / cell) * cell, cz = std::floor(camPos.z / cell) * cell;
        const int last = int(waterLines_.size()) - 2;
        auto cellAt = [&](float v, float centre) { return CellOf(waterLines_, (v - centre) / cell); };
        const int c0 = std::max(cellAt(seen.minX, cx), 0), c1 = std::min(cellAt(seen.maxX, cx), last);
        const int r0 = std::max(cellAt(seen.minZ, cz), 0), r1 = std::min(cellAt(seen.maxZ, cz), last);
        if (c0 > c1 || r0 > r1) continue;
        int rows = 0;
        for (int r = r0; r <= r1; ++r, ++rows) {
            waterCounts_[size_t(rows)] = GLsizei((c1 - c0 + 1) * 6);
            waterOffsets_[size_t(rows)] = reinterpret_cast<const void*>(size_t((r * (last + 1) + c0) * 6) * sizeof(uint32_t));
        }
        glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(cx, water->level(), cz)) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(cell, 1, cell));
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniform1f(prog.Uniform("uTime"), float(std::fmod(now * water->waveSpeed, 10000.0)));
        glUniform1f(prog.Uniform("uWave"), water->waveStrength);
        glUniform4f(lit.color, water->color.r, water->color.g, water->color.b, water->color.a);
        SetColor3(prog.Uniform("uHighlight"), water->highlight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        const GlMesh& gl = meshes_.Get(waterGrid_);
        glBindVertexArray(gl.vao);
#ifdef __EMSCRIPTEN__
        for (int r = 0; r < rows; ++r)  // WebGL 2 has no multi-draw
            glDrawElements(GL_TRIANGLES, waterCounts_[size_t(r)], GL_UNSIGNED_INT, waterOffsets_[size_t(r)]);
#else
        glMultiDrawElements(GL_TRIANGLES, waterCounts_.data(), GL_UNSIGNED_INT, waterOffsets_.data(), rows);
#endif
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
    }
}

void SceneRenderer::DrawTrails(const Camera& camera, const glm::mat4&) {
    trailBatch_.Clear();
    const double now = Runtime::Current() ? Runtime::Current()->time() : 0.0;
    const Vec3 camPos = camera.transform()->position();
    const Vec3 camForward = camera.transform()->forward();
    for (const TrailRenderer* t : RenderWorld::Current().trails) {
        const int n = t->pointCount();
        if (n < 2 || !camera.Draws(t->gameObject()->layer())) continue;
        if (!trailBatch_.HasRoom((n - 1) * 6)) break;
        Vec3 prevL, prevR;
        Color prevC;
        for (int i = 0; i < n; ++i) {
            const Vec3 p = t->Point(i).position;
            const Vec3 tangent = t->Point(std::min(i + 1, n - 1)).position - t->Point(std::max(i - 1, 0)).position;
            const Vec3 toCam = camera.orthographic ? -camForward : camPos - p;
            Vec3 side = Vec3::Cross(tangent, toCam).Normalized();
            const float f = t->AgeFraction(i, now);
            const float half = 0.5f * (t->endWidth + (t->startWidth - t->endWidth) * (1 - f));
            const Color c = Mix(t->endColor, t->startColor, 1 - f);
            const Vec3 l = p - side * half, r = p + side * half;
            if (i > 0) {
                trailBatch_.Push(prevL, prevC, 0, 0);
                trailBatch_.Push(prevR, prevC, 0, 0);
                trailBatch_.Push(r, c, 0, 0);
                trailBatch_.Push(prevL, prevC, 0, 0);
                trailBatch_.Push(r, c, 0, 0);
                trailBatch_.Push(l, c, 0, 0);
            }
            prevL = l;
            prevR = r;
            prevC = c;
        }
    }
    glUniform1i(programs_->effect.Uniform("uRound"), 0);
    trailBatch_.Draw();
}

void SceneRenderer::DrawParticles(const Camera& camera, const glm::mat4&) {
    particleBatch_.Clear();
    const Vec3 right = camera.transform()->right(), up = camera.transform()->up();
    for (const ParticleEffect* fx : RenderWorld::Current().particles) {
        if (!camera.Draws(fx->gameObject()->layer())) continue;
        for (int i = 0; i < fx->particleCount(); ++i) {
            if (!particleBatch_.HasRoom(6)) break;
            const Particle& pt = fx->GetParticle(i);
            const float h = 0.5f * pt.size();
            const Color c = pt.color.WithAlpha(pt.color.a * pt.alpha());
            const Vec3 r = right * h, u = up * h;
            const Vec3 a = pt.position - r - u, b = pt.position + r - u, cc = pt.position + r + u, d = pt.position - r + u;
            particleBatch_.Push(a, c, -1, -1);
            particleBatch_.Push(b, c, 1, -1);
            particleBatch_.Push(cc, c, 1, 1);
            particleBatch_.Push(a, c, -1, -1);
            particleBatch_.Push(cc, c, 1, 1);
            particleBatch_.Push(d, c, -1, 1);
        }
    }
    glUniform1i(programs_->effect.Uniform("uRound"), 1);
    particleBatch_.Draw();
}

}  // namespace pw
