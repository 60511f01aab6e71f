#pragma once
// Position, rotation and scale of a scene object, relative to its parent, with ordered
// children. World values are derived on demand and cached until something above changes.
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Component.h"

namespace pw {

class Transform : public Component {
public:
    Transform() = default;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return pw::Rotate(rotation(), Vec3::Forward()); }
    Vec3 right() const { return pw::Rotate(rotation(), Vec3::Right()); }
    Vec3 up() const { return pw::Rotate(rotation(), Vec3::Up()); }

    void Translate(const Vec3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees)); }
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3::Up());
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return pw::Rotate(rotation(), local); }
    const glm::mat4& localToWorldMatrix() const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    // Room for this many children, for a transform that gains them during play.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(std::string_view childName) const;
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;

    // Bumped every time the world placement may have changed (the physics sync reads it).
    uint32_t changeStamp() const { return changeStamp_; }

    friend class Runtime;

private:
    void MarkDirty();
    void DetachFromParent();

    Vec3 localPosition_{};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    uint32_t changeStamp_ = 1;
};

}  // namespace pw
