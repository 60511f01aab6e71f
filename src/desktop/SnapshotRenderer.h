#pragma once
// Draws the snapshots asked for as render textures (RenderWorld's textures): each subject in
// its own small framed view, lit by a soft key light with an edge light, into a mipmapped RGBA
// texture with premultiplied alpha over the request's background (multisampled where the GPU
// allows). A texture is drawn once and again only when invalidated or on a new GL context;
// textures whose request was released are freed. It reads the scene and never changes it.
#include <unordered_map>
#include <vector>

#include "desktop/GlMeshCache.h"
#include "desktop/GlProgram.h"
#include "engine/render/RenderTextures.h"

namespace pw {

class MeshRenderer;
struct SnapshotFrame;
struct SnapshotRequest;

class SnapshotRenderer {
public:
    static constexpr int kMaxSamples = 4;

    SnapshotRenderer() = default;
    // Frees its GL objects (the context must still be current) and marks every texture undrawn.
    ~SnapshotRenderer();
    SnapshotRenderer(const SnapshotRenderer&) = delete;
    SnapshotRenderer& operator=(const SnapshotRenderer&) = delete;

    // Needs a current GL context. Logs and returns false when the shader fails to build.
    bool Init();
    // Draws every pending snapshot whose subject exists, then binds the default framebuffer.
    void DrawPending();
    // The texture's pixels, RGBA rows from the bottom (premultiplied alpha); false when undrawn.
    bool ReadPixels(RenderTextureId id, std::vector<unsigned char>& rgba, int& width, int& height) const;

private:
    struct Target {
        GLuint texture = 0, fbo = 0, depth = 0;  // depth: only when drawing straight into it
        int width = 0, height = 0;
    };
    struct Samples {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    void FreeReleased();
    bool Draw(RenderTextureId id, const SnapshotRequest& request);
    Target* EnsureTarget(RenderTextureId id, int width, int height);
    bool EnsureSamples(int width, int height);
    void DrawMeshes(const SnapshotFrame& frame, bool transparent);
    static void Free(Target& t);
    void FreeSamples();

    GlProgram program_;
    GLint uModel_ = -1, uNormalMat_ = -1, uViewProj_ = -1, uEye_ = -1, uColor_ = -1, uEmissive_ = -1;
    GLint uSpecular_ = -1, uUnlit_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uRim_ = -1;
    GlMeshCache meshes_;
    std::unordered_map<RenderTextureId, Target> targets_;
    Samples samples_;
    int sampleCount_ = 0;  // 0: draw straight into the texture
    bool ready_ = false;
    bool broken_ = false;  // the GPU cannot draw into textures: nothing more is tried
    std::vector<RenderTextureId> pending_;
    std::vector<const MeshRenderer*> renderers_;
    std::vector<std::pair<float, const MeshRenderer*>> drawOrder_;
};

}  // namespace pw
