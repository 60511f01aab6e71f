#pragma once
// A piece of behaviour on a scene object. The runtime calls its hooks in the frame order;
// its timed sequences belong to it and end when it stops them, is deactivated or destroyed.
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace pw {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    std::string_view name() const;
    std::string_view tag() const;
    bool CompareTag(std::string_view t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timed sequences owned by this component.
    Coroutine StartCoroutine(Sequence sequence);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not define one of these three is called once, then left out of that
    // hook's pass: the base version marks it so.
    virtual void Update() { unusedHooks_ |= kNoUpdate; }
    virtual void FixedUpdate() { unusedHooks_ |= kNoFixedUpdate; }
    virtual void LateUpdate() { unusedHooks_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Defined in GameObject.h, which every component file includes.
    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    int slot_ = -1;               // index in the runtime's behaviour list
    static constexpr unsigned char kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
    unsigned char unusedHooks_ = 0;
};

}  // namespace pw
