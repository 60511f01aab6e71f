#pragma once
// The settings panel: switches for sound and vibration, and the comfort options (colour-blind
// look, calm motion). Sound and vibration belong to the sound controller, which stores them;
// the comfort options are stored by ComfortSettings. The panel shows and flips them, and
// redraws on every show.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

class PanelSetting : public pw::Component {
public:
    pw::Ref<pw::Image> imgSound, imgVibration, imgColorBlind, imgCalmMotion;
    pw::Sprite SoundON, SoundOff, VibraON, VibraOff;
    // Set by the scene data: puts the colour-blind look on or off in the world at once.
    std::function<void(bool)> onColorBlind;
    // Takes the keyboard and gamepad focus when the panel opens.
    pw::Ref<pw::Selectable> firstSelected;

    void OnEnable() override;
    void ResetUI();
    void OnClickSound();
    void OnClickVibra();
    void OnClickColorBlind();
    void OnClickCalmMotion();
    void OnClose();

private:
    static void ShowSwitch(pw::Image* image, bool on, const pw::Sprite& onSprite, const pw::Sprite& offSprite);
};
