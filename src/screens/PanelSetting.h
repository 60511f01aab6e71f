#pragma once
// The settings panel: switches for sound and vibration. The states belong to the sound
// controller, which stores them; the panel shows them and flips them, and redraws on every show.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"

class PanelSetting : public pw::Component {
public:
    pw::Ref<pw::Image> imgSound, imgVibra;
    pw::Sprite SoundON, SoundOff, VibraON, VibraOff;
    // Takes the keyboard and gamepad focus when the panel opens.
    pw::Ref<pw::Selectable> firstSelected;

    void OnEnable() override;
    void ResetUI();
    void OnClickSound();
    void OnClickVibra();
    void OnClose();

private:
    static void ShowSwitch(pw::Image* image, bool on, const pw::Sprite& onSprite, const pw::Sprite& offSprite);
};
