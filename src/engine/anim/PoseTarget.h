#pragma once
// The bones a clip poses: named transforms under an animator's object, found by name once.
// Writes are buffered so a cross-fade can blend two clips before the transforms are touched.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Ref.h"

namespace pw {

class Transform;

class PoseTarget {
public:
    explicit PoseTarget(Transform* root = nullptr);

    // The first transform with that object name under the root (the root included), or null.
    Transform* Bone(std::string_view name);

    void SetLocalPosition(std::string_view bone, const Vec3& p);
    void SetLocalRotation(std::string_view bone, const Quat& q);
    void SetLocalEulerAngles(std::string_view bone, const Vec3& degrees) { SetLocalRotation(bone, EulerToQuat(degrees)); }
    void SetLocalScale(std::string_view bone, const Vec3& s);

    // The pose pass in progress blends its writes over the previous pass by this weight.
    float weight() const { return weight_; }

    // Driven by the animator each frame: Begin, one or two passes, Apply.
    void Begin();
    void SetWeight(float w) { weight_ = w; }
    void Apply();
    // Forgets every cached bone (after the model's hierarchy changed).
    void Rebind(Transform* root);
    // Looks up the bones a clip poses by running it once without writing anything, so posing
    // it later neither searches nor allocates. A bone's rest values are still read the first
    // time a clip really poses it.
    template <class Pose>
    void Prepare(const Pose& pose, float time) {
        preparing_ = true;
        pose(time, *this);
        preparing_ = false;
    }

private:
    enum Channel : unsigned { kPosition = 1, kRotation = 2, kScale = 4 };
    struct Slot {
        std::string name;
        Ref<Transform> transform;
        Vec3 restPosition, position;
        Quat restRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
        Vec3 restScale{1, 1, 1}, scale{1, 1, 1};
        unsigned written = 0, writtenBefore = 0;
        bool rested = false;  // the rest values have been read
    };
    // The bone's slot, made on first use; null while preparing or when there is no such bone.
    Slot* Find(std::string_view name);
    Slot* Lookup(std::string_view name);
    static Transform* Search(Transform* t, std::string_view name);

    Ref<Transform> root_;
    std::vector<Slot> slots_;
    float weight_ = 1;
    bool preparing_ = false;
};

}  // namespace pw
