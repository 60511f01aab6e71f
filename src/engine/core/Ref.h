#pragma once
// A weak handle to a scene object or component: it reads as null once the object is
// destroyed, so holders never dangle.
#include <memory>

#include "engine/core/Object.h"

namespace pw {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly
    Ref(T* object) {        // NOLINT: pointers convert implicitly, as in scene code
        if (object) life_ = static_cast<const Object*>(object)->Life();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const {
        Object* o = life_ ? life_->object : nullptr;
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { life_.reset(); }

private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace pw
