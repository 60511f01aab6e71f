#pragma once
// The look of one on/off switch: a pill whose knob sits right when on and left when off, with a
// localised ON/OFF word beside the knob, so the state reads without relying on colour.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "localisation/AutoChangeText.h"

class ToggleSwitchView : public pw::Component {
public:
    static constexpr const char* kOnKey = "on";
    static constexpr const char* kOffKey = "off";

    pw::Ref<pw::Image> track;
    pw::Ref<pw::RectTransform> knob;
    pw::Ref<pw::RectTransform> labelRect;
    pw::Ref<AutoChangeText> label;
    pw::Color onColor = pw::Color::White();
    pw::Color offColor = pw::Color::White();

    void Show(bool on);
    bool shownOn() const { return on_; }

private:
    bool on_ = false;
};
