#pragma once
// Gives a control the keyboard and gamepad focus whenever its panel is shown, so a notice or
// popup can be answered with Enter or the A button at once.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

class FocusOnShow : public pw::Component {
public:
    pw::Ref<pw::Selectable> target;

    void OnEnable() override;
};
