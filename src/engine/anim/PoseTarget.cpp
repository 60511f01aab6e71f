/*
 * Gathers what clips write to named bones and passes it to the transforms in one go. Begin opens a
 * frame, the SetLocal calls blend values in at the current weight, and Apply writes out the
 * result. Each name has one slot that caches its bone and the rest pose read when it is first
 * written.
 */
#include "engine/anim/PoseTarget.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace pw {

PoseTarget::PoseTarget(Transform* root) : root_(root) {}

void PoseTarget::Rebind(Transform* root) {
    root_ = root;
    slots_.clear();
}

// Searches depth first from the root itself, so the first of several equal names wins.
Transform* PoseTarget::Search(Transform* t, std::string_view name) {
    if (t->gameObject() && t->gameObject()->name == name) return t;
    for (Transform* child : t->children())
        if (Transform* found = Search(child, name)) return found;
    return nullptr;
}

PoseTarget::Slot* PoseTarget::Lookup(std::string_view name) {
    for (Slot& s : slots_)
        if (s.name == name) return &s;
    Slot slot;
    slot.name = std::string(name);
    if (Transform* root = root_.Get()) slot.transform = Search(root, name);
    if (!slot.transform) Log::Warning("[anim] no bone named '" + slot.name + "' under the animated model; the clip leaves it out");
    // A missing bone gets a slot too, so its warning comes once and the search is not repeated
    // until Rebind.
    slots_.push_back(std::move(slot));
    return &slots_.back();
}

PoseTarget::Slot* PoseTarget::Find(std::string_view name) {
    Slot* s = Lookup(name);
    Transform* t = s->transform.Get();
    // While preparing, the lookup is all that is wanted: no rest pose is taken and the write is
    // dropped.
    if (preparing_ || !t) return nullptr;
    if (!s->rested) {
        s->rested = true;
        s->restPosition = s->position = t->localPosition();
        s->restRotation = s->rotation = t->localRotation();
        s->restScale = s->scale = t->localScale();
    }
    return s;
}

Transform* PoseTarget::Bone(std::string_view name) { return Lookup(name)->transform.Get(); }

void PoseTarget::SetLocalPosition(std::string_view bone, const Vec3& p) {
    Slot* s = Find(bone);
    if (!s) return;
    // The first write of a frame blends from rest, later ones from the value so far: 10 at weight
    // 1, then 20 at weight 0.25, gives 12.5.
    s->position = Vec3::Lerp((s->written & kPosition) ? s->position : s->restPosition, p, weight_);
    s->written |= kPosition;
}

void PoseTarget::SetLocalRotation(std::string_view bone, const Quat& q) {
    Slot* s = Find(bone);
    if (!s) return;
    s->rotation = glm::slerp((s->written & kRotation) ? s->rotation : s->restRotation, q, weight_);
    s->written |= kRotation;
}

void PoseTarget::SetLocalScale(std::string_view bone, const Vec3& v) {
    Slot* s = Find(bone);
    if (!s) return;
    s->scale = Vec3::Lerp((s->written & kScale) ? s->scale : s->restScale, v, weight_);
    s->written |= kScale;
}

void PoseTarget::Begin() {
    weight_ = 1;
    for (Slot& s : slots_) {
        // Last frame's channels are remembered so that Apply can tell which ones were let go.
        s.writtenBefore = s.written;
        s.written = 0;
    }
}

void PoseTarget::Apply() {
    for (Slot& s : slots_) {
        Transform* t = s.transform.Get();
        if (!t) continue;
        // A channel no clip drives any more goes back to its rest value once.
        unsigned released = s.writtenBefore & ~s.written;
        if (s.written & kPosition) t->SetLocalPosition(s.position);
        else if (released & kPosition) t->SetLocalPosition(s.restPosition);
        if (s.written & kRotation) t->SetLocalRotation(s.rotation);
        else if (released & kRotation) t->SetLocalRotation(s.restRotation);
        if (s.written & kScale) t->SetLocalScale(s.scale);
        else if (released & kScale) t->SetLocalScale(s.restScale);
    }
}

}  // namespace pw
