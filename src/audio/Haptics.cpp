#include "audio/Haptics.h"

#include "audio/SoundController.h"
#include "platform/services/Services.h"

void Haptics::LightImpact() {
    SoundController* sound = SoundController::ins.Get();
    if (sound && sound->OnVibration) pw::Services::Device().HapticLight();
}
