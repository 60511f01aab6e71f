/*
 * Passes the pulse to the current sound controller, or does nothing without one.
 */
#include "audio/Haptics.h"

#include "audio/SoundController.h"

void Haptics::LightImpact() {
    if (SoundController* sound = SoundController::instance.Get()) sound->PulseLight();
}
