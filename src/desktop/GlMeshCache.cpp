/*
 * Looks up GPU copies by mesh id and uploads on a miss. Entries hold weak references, so the cache
 * never keeps a mesh alive; ReleaseUnused must be called to free expired copies. That call and the
 * destructor both need the GL context current.
 */
#include "desktop/GlMeshCache.h"

#include <cstddef>

namespace pw {

GlMeshCache::~GlMeshCache() {
    for (auto& [id, e] : entries_) Free(e.gl);
}

// The mesh must not be null. The returned reference survives later insertions, but not the entry's
// removal by ReleaseUnused.
const GlMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto it = entries_.find(mesh->id());
    if (it != entries_.end()) return it->second.gl;
    Entry& e = entries_[mesh->id()];
    e.mesh = mesh;
    e.gl = Upload(*mesh);
    return e.gl;
}

void GlMeshCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

GlMesh GlMeshCache::Upload(const Mesh& mesh) {
    GlMesh gl;
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ibo);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first; drawing then needs only
    // the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
    // Counts indices, not triangles.
    gl.indexCount = GLsizei(mesh.indices.size());
    return gl;
}

void GlMeshCache::Free(GlMesh& gl) {
    glDeleteVertexArrays(1, &gl.vao);
    glDeleteBuffers(1, &gl.vbo);
    glDeleteBuffers(1, &gl.ibo);
    gl = {};
}

}  // namespace pw
