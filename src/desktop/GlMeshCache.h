#pragma once
// GPU copies of meshes, uploaded the first time a mesh is drawn and kept while the mesh lives
// (keyed by the mesh's id; released once nothing holds the mesh any more).
#include <memory>
#include <unordered_map>

#include "desktop/Gl.h"
#include "engine/render/Mesh.h"

namespace pw {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GlMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the copies of meshes that no longer exist.
    void ReleaseUnused();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GlMesh gl;
    };
    static GlMesh Upload(const Mesh& mesh);
    static void Free(GlMesh& gl);
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace pw
