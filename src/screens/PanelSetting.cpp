/*
 * Shows four switches and flips the settings behind them. The panel keeps no copy of any state:
 * each click changes the owner's value, then ResetUI reads all values back and redraws.
 */
#include "screens/PanelSetting.h"

#include "ads/AdsManager.h"
#include "audio/Haptics.h"
#include "audio/SoundController.h"
#include "core/ComfortSettings.h"
#include "core/Require.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "screens/ToggleSwitchView.h"

void PanelSetting::OnEnable() {
    ResetUI();
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowMrec();
    if (pw::UiSystem* ui = pw::UiSystem::Current(); ui && firstSelected) ui->SetFocus(firstSelected.Get());
}

// The native size is taken after the sprite changes, since the on and off art may differ in size.
// The ToggleSwitchView is optional.
void PanelSetting::ShowSwitch(pw::Image* image, bool on, const pw::Sprite& onSprite, const pw::Sprite& offSprite) {
    if (!image) return;
    image->sprite = on ? onSprite : offSprite;
    image->SetNativeSize();
    if (auto* view = image->GetComponent<ToggleSwitchView>()) view->Show(on);
}

void PanelSetting::ResetUI() {
    // The comfort switches come first because they do not need the sound controller; without one,
    // these two are still drawn. They borrow the sound switch's sprites.
    ShowSwitch(imgColorBlind.Get(), ComfortSettings::ColorBlind(), SoundON, SoundOff);
    ShowSwitch(imgCalmMotion.Get(), ComfortSettings::CalmMotion(), SoundON, SoundOff);
    SoundController* sound = Require<SoundController>();
    if (!sound) return;
    ShowSwitch(imgSound.Get(), sound->OnSound, SoundON, SoundOff);
    ShowSwitch(imgVibration.Get(), sound->OnVibration, VibraON, VibraOff);
}

void PanelSetting::OnClickColorBlind() {
    const bool on = !ComfortSettings::ColorBlind();
    ComfortSettings::SetColorBlind(on);
    // The setting is stored before the world is told, so code run by the callback already reads
    // the new value.
    if (onColorBlind) onColorBlind(on);
    ResetUI();
}

void PanelSetting::OnClickCalmMotion() {
    ComfortSettings::SetCalmMotion(!ComfortSettings::CalmMotion());
    ResetUI();
}

void PanelSetting::OnClickSound() {
    if (SoundController* sound = Require<SoundController>()) sound->ChangeSound();
    ResetUI();
}

void PanelSetting::OnClickVibra() {
    if (SoundController* sound = Require<SoundController>()) sound->ChangeVibration();
    ResetUI();
    // Comes after the change, so that the pulse follows the new setting.
    Haptics::LightImpact();  // switched on: the player feels it at once
}

void PanelSetting::OnClose() { gameObject()->SetActive(false); }
