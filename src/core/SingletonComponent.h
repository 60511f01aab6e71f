#pragma once
// Base of a single-instance component: the instance created last registers itself in `instance`
// and, when isDontDestroy is set, keeps its object alive across scene loads. `Base` is the
// component class it derives from, pw::Component unless the instance also serves as a host.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

template <class T, class Base = pw::Component>
class SingletonComponent : public Base {
public:
    // A weak handle, so a destroyed instance reads as null instead of dangling.
    static inline pw::Ref<T> instance;

    bool isDontDestroy = false;

    // No duplicate check on purpose: the newest instance wins. Components that need their own
    // registration or duplicate handling override this.
    void Awake() override {
        instance = static_cast<T*>(this);
        if (isDontDestroy)
            if (pw::Runtime* runtime = pw::Runtime::Current()) runtime->DontDestroyOnLoad(this->gameObject());
    }
};
