#pragma once
// Base of everything the scene owns (objects and components). Each one carries a shared
// life token that Ref<T> watches, so a handle reads as null once its object is destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace pw {

class Object;

struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    uint64_t InstanceId() const { return id_; }
    // False from the moment destruction has taken effect (end of frame, or at once).
    bool IsAlive() const { return life_->object != nullptr; }
    // True once Destroy was asked for, even before it takes effect.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Deferred: takes effect at the end of the frame.
    static void Destroy(Object* object);
    // At once: hooks run and every Ref reads null when this returns.
    static void DestroyImmediate(Object* object);

protected:
    friend class Runtime;
    void MarkDead() { life_->object = nullptr; }
    bool destroyRequested_ = false;

private:
    std::shared_ptr<ObjectLife> life_;
    uint64_t id_;
};

}  // namespace pw
