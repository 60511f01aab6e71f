#pragma once
// Base of an interactive scene element: pressing it runs its callback; derived kinds fill in
// the callback and set-up.
#include "core/IElement.h"
#include "engine/core/Component.h"

namespace pw {
class Transform;
}

class Element : public pw::Component, public IElement {
public:
    pw::Transform* trans_ = nullptr;  // its own transform, so it lives as long as this
    bool isInteractive = false;

    void Awake() override;
    void Press() override;
    void callback() override {}
    void Init() override {}
    bool CheckInteractive() override { return isInteractive; }
};
