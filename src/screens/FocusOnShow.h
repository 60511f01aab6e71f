#pragma once
// Gives a control the keyboard and gamepad focus whenever its panel is shown, so a notice or
// popup can be answered with Enter or the A button at once. A panel shown under another (a
// prompt that opened first, the loading screen) takes the focus once it is uncovered. With
// keepFocus it also takes the focus back whenever the focused control has gone (a panel opened
// over it was closed), as long as nothing covers it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

class FocusOnShow : public pw::Component {
public:
    pw::Ref<pw::Selectable> target;
    bool keepFocus = false;

    void OnEnable() override;
    void Update() override;

private:
    bool Uncovered() const;
    bool pending_ = false;
};
