#pragma once
// The render textures of the front-end, by id: each holds a snapshot request the front-end
// draws once (again only when it is invalidated or the drawing context is new) and the
// front-end's name for the drawn texture. Without a front-end (headless) requests simply stay
// unfilled and no texture is ever ready. Ids come from names, so whoever shows a texture and
// whoever asks for it to be drawn need only agree on its name, in either order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SnapshotRequest.h"

namespace pw {

using RenderTextureId = int;  // 0: no texture

class RenderTextures {
public:
    // The id for that name, the same for the life of the process (created on first use).
    RenderTextureId IdOf(std::string_view name);
    // Asks for the snapshot to be drawn into the named texture, replacing an earlier request.
    // A texture drawn before stays shown until the new picture replaces it.
    RenderTextureId Request(std::string_view name, SnapshotRequest request);
    // Draws the texture again (its subject changed).
    void Invalidate(RenderTextureId id);
    // Forgets the request: the texture is no longer ready, and the front-end frees it.
    void Release(RenderTextureId id);

    bool IsReady(RenderTextureId id) const { return handleOf(id) != 0; }
    bool IsPending(RenderTextureId id) const;
    // Null for an unknown id or one without a request.
    const SnapshotRequest* RequestOf(RenderTextureId id) const;
    const std::string& NameOf(RenderTextureId id) const;
    int count() const { return int(entries_.size()); }

    // --- For the front-end ---
    // The ids waiting to be drawn. The vector is cleared and refilled: keep it between frames.
    void CollectPending(std::vector<RenderTextureId>& out) const;
    // The texture is drawn; `handle` is the front-end's own name for it (never 0).
    void MarkDrawn(RenderTextureId id, uint32_t handle);
    // The front-end's name for the texture, 0 while none is drawn.
    uint32_t handleOf(RenderTextureId id) const;
    // The front-end's textures are gone or new (another drawing context): nothing is ready, and
    // every request is drawn again.
    void ResetDrawn();

private:
    struct Entry {
        std::string name;
        SnapshotRequest request;
        bool requested = false;
        bool pending = false;
        uint32_t handle = 0;
    };
    Entry* Find(RenderTextureId id);
    const Entry* Find(RenderTextureId id) const;

    std::vector<Entry> entries_;  // id - 1
};

}  // namespace pw
