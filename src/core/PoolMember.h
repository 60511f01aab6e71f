#pragma once
// Marks an object made by the object pool and names the pool it goes back to. A copy given a
// return time goes back by itself once game time reaches it (checked every frame, no timed
// sequence needed); switching the copy off forgets the time. The pool sets how a copy goes back.
#include <limits>
#include <string>

#include "engine/core/Component.h"

namespace pw {
class GameObject;
}

class PoolMember : public pw::Component {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    std::string pool;          // the template name the pool is keyed on
    bool inPool = false;       // waiting in the pool's stack (guards against a double return)
    double returnAt = kNever;  // game time
    void (*giveBack)(pw::GameObject*) = nullptr;  // set by the pool that made the copy

    void Update() override;
    void OnDisable() override { returnAt = kNever; }
};
