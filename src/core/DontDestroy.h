#pragma once
// Keeps its object (and its children) alive across scene loads.
#include "engine/core/Component.h"

class DontDestroy : public pw::Component {
public:
    void Awake() override;
};
