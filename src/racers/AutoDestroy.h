#pragma once
// Put on pooled effects: 3 s after each time the object is enabled it goes back to its pool.
#include "engine/core/Component.h"

class AutoDestroy : public pw::Component {
public:
    static constexpr float kLifetime = 3.0f;

    void OnEnable() override;
};
