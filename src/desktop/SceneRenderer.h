#pragma once
// The OpenGL forward renderer: for every camera in depth order it clears to the sky or a
// colour, draws opaque meshes lit by the sun with soft shadows, the water, transparent meshes
// back to front, trail ribbons and particle billboards; then hands the frame to the UI pass.
// Meshes outside a view are left out, and small or far ones drawn with coarser stand-ins; the
// shadows of what stands still come from a kept map, and the scene is drawn into a picture of its
// own at the window's resolution or a share of it, then copied over the window. It reads the
// scene and never changes it.
#include <array>
#include <memory>
#include <vector>

#include "desktop/EffectBatch.h"
#include "desktop/GlMeshCache.h"
#include "desktop/GlProgram.h"
#include "desktop/ScaledTarget.h"
#include "desktop/ShadowMap.h"
#include "desktop/StaticShadows.h"
#include "desktop/UiPass.h"
#include "engine/render/Frustum.h"
#include "engine/render/GameView.h"
#include "engine/render/Mesh.h"

namespace pw {

class Camera;
class Light;
class MeshRenderer;
struct RenderSettings;

// The parts of a scene frame, in drawing order, for per-pass timings.
enum class ScenePass { Shadows, Opaque, Water, Sky, Transparent, Effects, Count };

class SceneRenderer {
public:
    static constexpr int kShadowMapSize = 512;
    // A mesh is drawn with the coarsest stand-in whose shape strays from it by at most this
    // much on the screen (pixels) or in the shadow map (texels).
    static constexpr float kMaxShapeErrorPixels = 1.0f;
    static constexpr float kMaxShapeErrorTexels = 0.5f;
    // The water's finest cell is this fraction of its square's side; that size holds within
    // kWaterFineCells of the camera and the cells widen from there out to the square's edge.
    static constexpr int kWaterGrid = 128;
    static constexpr int kWaterFineCells = 12;
    // The most copies of a mesh drawn in one call (the shader's uniform arrays hold this many).
    static constexpr int kMeshBatch = 16;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 context. Logs and returns false when a shader fails.
    bool Init();
    // Draws the frame into the default framebuffer of a width x height window.
    void Render(int width, int height, UiPass& ui) { Render({0, 0, width, height}, width, height, ui); }
    // Draws the game into the view box of a larger window and fills the rest with the sky's
    // colours, so a window of any shape shows the portrait game framed by its own backdrop.
    void Render(const ViewBox& view, int windowWidth, int windowHeight, UiPass& ui);
    // The share of the window's resolution the scene is drawn at (0.25 to 1); the UI is drawn
    // at the full resolution whatever it is.
    void SetResolutionScale(float scale);
    float resolutionScale() const { return scale_; }

    // When on, the GPU is waited for after the scene and after the UI, so the two times below
    // measure real work (benchmarks turn it on; the game leaves it off).
    void SetTimingSync(bool on) { timingSync_ = on; }
    double lastSceneMs() const { return sceneMs_; }
    double lastUiMs() const { return uiMs_; }
    // When on (with timing sync), the GPU is also waited for after every pass so each one's
    // time is known; the extra waits cost a little, so frame timings leave it off.
    void SetPassTiming(bool on) { passTiming_ = on; }
    double lastPassMs(ScenePass pass) const { return passMs_[size_t(pass)]; }
    // Mesh draw calls and their triangles in the last frame (shadow pass included).
    int lastMeshDraws() const { return meshDraws_; }
    long long lastMeshTriangles() const { return meshTriangles_; }
    size_t uploadedMeshes() const { return meshes_.size(); }
    const StaticShadows& staticShadows() const { return staticShadows_; }

private:
    struct LitProgram;
    struct Programs;
    ViewBox view_;  // this frame's view box in the window
    struct FrameLight;
    struct CameraView;
    // A mesh to draw this frame and its box in the world.
    struct Placed {
        const MeshRenderer* renderer;
        WorldBox box;
        float scale;  // the most the transform stretches the mesh along any axis
    };
    // A mesh queued for drawing: its sort key and the level of detail chosen for it.
    struct Queued {
        float key;
        const MeshRenderer* renderer;
        const std::shared_ptr<const Mesh>* mesh;
        int variant;  // the lit shader variant it is drawn with
        bool drawn;   // already in a batch this frame
    };
    // The places and looks of the copies in the batch being drawn.
    struct Instances {
        std::array<glm::mat4, kMeshBatch> model;
        std::array<glm::mat3, kMeshBatch> normal;
        std::array<glm::vec4, kMeshBatch> color, look;
    };
    void SortCameras();
    void GatherMeshes(int width, int height);
    void DrawBackdrop(const ViewBox& view, int windowWidth, int windowHeight, const RenderSettings& rs) const;
    // The sun of this frame, with its shadow map drawn when it casts shadows.
    FrameLight DrawSunShadows(int sceneW, int sceneH, const RenderSettings& rs);
    static void ClearTarget();
    void ClearWindow(const ViewBox& view, int windowWidth, int windowHeight, const RenderSettings& rs) const;
    const Light* Sun() const;
    void DrawShadows(const Camera& camera, float aspect, const Light& sun, const RenderSettings& rs);
    // Whether the shadow of a mesh, cast along `travel`, can fall where some camera looks.
    bool ShadowSeen(const WorldBox& box, const glm::vec3& travel) const;
    // Draws one caster's depth into the bound shadow map (the depth program in use).
    void DrawCaster(const ShadowCaster& c);
    void DrawCamera(const Camera& camera, int width, int height, const FrameLight& light, const RenderSettings& rs);
    // Whether the water fills the whole view below its meshes, leaving no sky to draw.
    bool WaterHidesSky(const Camera& camera, const glm::mat4& viewProj) const;
    void DrawSky(const Camera& camera, const glm::mat4& viewProj, const RenderSettings& rs);
    void SetLighting(LitProgram& lp, const FrameLight& light, const RenderSettings& rs, const Vec3& cameraPos,
                     const glm::mat4& viewProj);
    void DrawMeshes(const Camera& camera, const CameraView& view, bool transparent, bool shadowsOn, const RenderSettings& rs);
    // Draws the first `count` meshes of batch_ (copies of one mesh in one variant) in one call.
    void DrawBatch(int count, const RenderSettings& rs);
    // Counts drawn triangles and hands a batch to the driver once there are enough.
    void CountForFlush(int triangles);
    void DrawWater(const Camera& camera, const glm::mat4& viewProj, bool shadowsOn);
    void DrawTrails(const Camera& camera, const glm::mat4& viewProj);
    void DrawParticles(const Camera& camera, const glm::mat4& viewProj);
    // Closes the pass that has been running since the last call (only under pass timing).
    void EndPass(ScenePass pass);

    std::unique_ptr<Programs> programs_;
    ScaledTarget scaled_;
    float scale_ = 1;
    GLuint sceneFbo_ = 0;  // where the scene is drawn this frame: the window's (0) or scaled_
    GlMeshCache meshes_;
    ShadowMap shadow_;
    bool shadowsReady_ = false;
    StaticShadows staticShadows_;
    std::vector<ShadowCaster> casters_;  // this frame's shadow casters
    EffectBatch trailBatch_, particleBatch_;
    std::shared_ptr<const Mesh> waterGrid_;
    // The grid's lines across x and z, in finest cells from its centre.
    std::vector<float> waterLines_;
    // One index range per grid row the camera sees (sized once: no allocation per frame).
    std::vector<GLsizei> waterCounts_;
    std::vector<const void*> waterOffsets_;
    std::vector<Placed> placed_;
    // What each camera in cameras_ sees, for leaving out shadows that fall outside every view.
    std::vector<Frustum> views_;
    Frustum lightBox_;  // the part of the world the shadow map covers
    // The lowest height anything that can receive a shadow reaches this frame.
    float floorY_ = 0;
    std::vector<Queued> opaque_, transparent_;
    std::array<const Queued*, kMeshBatch> batch_{};
    Instances instances_;
    GLuint emptyVao_ = 0;
    std::vector<Camera*> cameras_;
    int currentVariant_ = -1;  // the mesh variant in use, so a run of alike meshes binds it once
    int trianglesSinceFlush_ = 0;
    bool timingSync_ = false, passTiming_ = false;
    double sceneMs_ = 0, uiMs_ = 0;
    std::array<double, size_t(ScenePass::Count)> passMs_{};
    double passStart_ = 0;
    int meshDraws_ = 0;
    long long meshTriangles_ = 0;
    int framesSinceSweep_ = 0;
};

}  // namespace pw
