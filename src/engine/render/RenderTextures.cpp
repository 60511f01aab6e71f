/*
 * Keeps a table of named snapshot requests and the handles drawn for them. An id is the entry's
 * index plus one, and no method here erases entries, so ids stay valid and 0 matches none. Request
 * marks an entry pending, CollectPending lists what to draw, and MarkDrawn stores the handle and
 * clears the mark.
 */
#include "engine/render/RenderTextures.h"

namespace pw {

RenderTextureId RenderTextures::IdOf(std::string_view name) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return RenderTextureId(i + 1);
    entries_.push_back({std::string(name), {}, false, false, 0});
    return RenderTextureId(entries_.size());
}

RenderTextureId RenderTextures::Request(std::string_view name, SnapshotRequest request) {
    const RenderTextureId id = IdOf(name);
    Entry& e = *Find(id);
    e.request = std::move(request);
    e.requested = true;
    // The old handle stays, so handleOf keeps returning the last result until the new one is
    // drawn.
    e.pending = true;
    return id;
}

void RenderTextures::Invalidate(RenderTextureId id) {
    if (Entry* e = Find(id); e && e->requested) e->pending = true;
}

void RenderTextures::Release(RenderTextureId id) {
    if (Entry* e = Find(id)) {
        // The entry and its name remain, so asking for the same name later gives the same id.
        e->request = {};
        e->requested = e->pending = false;
        e->handle = 0;
    }
}

bool RenderTextures::IsPending(RenderTextureId id) const {
    const Entry* e = Find(id);
    return e && e->pending;
}

const SnapshotRequest* RenderTextures::RequestOf(RenderTextureId id) const {
    const Entry* e = Find(id);
    return e && e->requested ? &e->request : nullptr;
}

const std::string& RenderTextures::NameOf(RenderTextureId id) const {
    static const std::string kNone;
    const Entry* e = Find(id);
    return e ? e->name : kNone;
}

void RenderTextures::CollectPending(std::vector<RenderTextureId>& out) const {
    out.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].pending) out.push_back(RenderTextureId(i + 1));
}

void RenderTextures::MarkDrawn(RenderTextureId id, uint32_t handle) {
    Entry* e = Find(id);
    // A result for an entry released in the meantime is ignored, and a zero handle leaves the
    // entry pending to be collected again.
    if (!e || !e->requested || handle == 0) return;
    e->handle = handle;
    e->pending = false;
}

uint32_t RenderTextures::handleOf(RenderTextureId id) const {
    const Entry* e = Find(id);
    return e ? e->handle : 0;
}

void RenderTextures::ResetDrawn() {
    for (Entry& e : entries_) {
        e.handle = 0;
        // Requested entries are all drawn anew, while released ones stay idle.
        e.pending = e.requested;
    }
}

RenderTextures::Entry* RenderTextures::Find(RenderTextureId id) {
    return id > 0 && size_t(id) <= entries_.size() ? &entries_[size_t(id - 1)] : nullptr;
}

const RenderTextures::Entry* RenderTextures::Find(RenderTextureId id) const {
    return id > 0 && size_t(id) <= entries_.size() ? &entries_[size_t(id - 1)] : nullptr;
}

}  // namespace pw
