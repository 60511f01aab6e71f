#pragma once
// The OpenGL forward renderer: for every camera in depth order it clears to the sky or a
// colour, draws opaque meshes lit by the sun with soft shadows, the water, transparent meshes
// back to front, trail ribbons and particle billboards; then hands the frame to the UI pass.
// It reads the scene and never changes it.
#include <memory>
#include <utility>
#include <vector>

#include "desktop/EffectBatch.h"
#include "desktop/GlMeshCache.h"
#include "desktop/GlProgram.h"
#include "desktop/ShadowMap.h"
#include "desktop/UiPass.h"
#include "platform/render/Mesh.h"

namespace pw {

class Camera;
class Light;
class MeshRenderer;
struct RenderSettings;

class SceneRenderer {
public:
    static constexpr int kShadowMapSize = 512;
    // The water's finest cell is this fraction of its square's side; that size holds within
    // kWaterFineCells of the camera and the cells widen from there out to the square's edge.
    static constexpr int kWaterGrid = 128;
    static constexpr int kWaterFineCells = 12;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 context. Logs and returns false when a shader fails.
    bool Init();
    // Draws the frame into the default framebuffer of a width x height window.
    void Render(int width, int height, UiPass& ui);

    // When on, the GPU is waited for after the scene and after the UI, so the two times below
    // measure real work (benchmarks turn it on; the game leaves it off).
    void SetTimingSync(bool on) { timingSync_ = on; }
    double lastSceneMs() const { return sceneMs_; }
    double lastUiMs() const { return uiMs_; }
    size_t uploadedMeshes() const { return meshes_.size(); }

private:
    struct LitProgram;
    struct Programs;
    struct FrameLight;
    void SortCameras();
    const Light* Sun() const;
    void DrawShadows(const Camera& camera, float aspect, const Light& sun, const RenderSettings& rs);
    void DrawCamera(const Camera& camera, int width, int height, const FrameLight& light, const RenderSettings& rs);
    void DrawSky(const Camera& camera, const glm::mat4& viewProj, const RenderSettings& rs);
    void SetLighting(LitProgram& lp, const FrameLight& light, const RenderSettings& rs, const Vec3& cameraPos,
                     const glm::mat4& viewProj);
    void DrawMeshes(const Camera& camera, bool transparent, bool shadowsOn, const RenderSettings& rs);
    void DrawMesh(const MeshRenderer& r, const RenderSettings& rs, bool shadowsOn);
    void DrawWater(const Camera& camera, const glm::mat4& viewProj, bool shadowsOn);
    void DrawTrails(const Camera& camera, const glm::mat4& viewProj);
    void DrawParticles(const Camera& camera, const glm::mat4& viewProj);

    std::unique_ptr<Programs> programs_;
    GlMeshCache meshes_;
    ShadowMap shadow_;
    bool shadowsReady_ = false;
    EffectBatch trailBatch_, particleBatch_;
    std::shared_ptr<const Mesh> waterGrid_;
    // The grid's lines across x and z, in finest cells from its centre.
    std::vector<float> waterLines_;
    // One index range per grid row the camera sees (sized once: no allocation per frame).
    std::vector<GLsizei> waterCounts_;
    std::vector<const void*> waterOffsets_;
    std::vector<std::pair<float, const MeshRenderer*>> opaque_;
    GLuint emptyVao_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<std::pair<float, MeshRenderer*>> transparent_;
    int currentVariant_ = -1;  // the mesh variant in use, so a run of alike meshes binds it once
    bool timingSync_ = false;
    double sceneMs_ = 0, uiMs_ = 0;
    int framesSinceSweep_ = 0;
};

}  // namespace pw
