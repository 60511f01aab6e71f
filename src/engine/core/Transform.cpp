/*
 * Stores local position, rotation and scale, and derives world values by walking up the parent
 * chain. Changes go through MarkDirty, which invalidates the whole subtree, and the world matrix
 * is rebuilt only when next read. World setters convert their input into the parent's space and
 * then use the local setters. Parent and child links are raw pointers kept in step by SetParent
 * and DetachFromParent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace pw {

// Descends even when already dirty, so the stamp of every descendant rises with each change, not
// just with the first since the matrix was last read.
void Transform::MarkDirty() {
    ++changeStamp_;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    // Keeps the stored rotation at unit length, so repeated small rotations don't build up drift.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Applied right to left: scale first, then rotation, then translation.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(localPosition_)) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), glm::vec3(localScale_));
        // The recursive call refreshes stale ancestors first, so a clean matrix is never built on
        // an outdated one.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    const glm::mat4& m = localToWorldMatrix();
    return Vec3{m[3][0], m[3][1], m[3][2]};
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies scales axis by axis and ignores rotation: a parent at 2 and a child at 3 give 6.
// Under a rotated parent with uneven scale this is only an approximation.
Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
    // Solves parent * local = q for the local rotation.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 dir = worldPoint - position();
    // Compares squared length, so points nearer than about 1e-6 are ignored; they give no usable
    // direction.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(glm::vec3(localToWorldMatrix() * glm::vec4(glm::vec3(local), 1.0f)));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(glm::vec3(world), 1.0f)));
}

// Leaves the cached matrix as it is, so the caller must call MarkDirty afterwards.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values and the active state must be read before the links change, since they depend on
    // the old parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = gameObject() && gameObject()->activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 3 becomes a local 2. An axis on which the
        // parent's scale is 0 gets 0 instead of a division by zero.
        localScale_ = Vec3{ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    }
    // The fields above were written directly, so one call here covers them and the new parent,
    // also when the local values were kept.
    MarkDirty();
    if (gameObject()) gameObject()->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[size_t(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index is the place in the final order: moving A to 2 in A,
    // B, C gives B, C, A.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count still includes this child, so it is one too high and SetSiblingIndex clamps it to
    // the end.
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

// Searches direct children only and returns the first match in sibling order.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject() && c->gameObject()->name == childName) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace pw
