#pragma once
// Marks an object made by the object pool and names the pool it goes back to.
#include <string>

#include "platform/core/Component.h"

class PoolMember : public pw::Component {
public:
    std::string pool;     // the template name the pool is keyed on
    bool inPool = false;  // waiting in the pool's stack (guards against a double return)
};
