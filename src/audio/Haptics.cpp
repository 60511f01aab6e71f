/*
 * Fires the device's light vibration only while a sound controller exists with its switch on; a
 * standard exception from the device becomes a log warning.
 */
#include "audio/Haptics.h"

#include <exception>
#include <string>

#include "audio/SoundController.h"
#include "platform/Log.h"
#include "platform/services/Services.h"

void Haptics::LightImpact() {
    SoundController* sound = SoundController::ins.Get();
    if (!sound || !sound->OnVibration) return;
    try {
        pw::Services::Device().HapticLight();
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("[audio] the vibration pulse failed (") + e.what() + "); the game goes on without it.");
    }
}
