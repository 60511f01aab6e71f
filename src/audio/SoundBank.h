#pragma once
// Gives the sound controller its clips: every effect record, the two music loops and the
// boss's roars, rendered at start from the game's own recipes (nothing is read from disk), with
// the mix levels the records play at.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthRecipe.h"

class SoundController;

class SoundBank {
public:
    // Fills the records (and the roar list) that have no clip yet.
    static void Fill(SoundController& sound);
    static std::shared_ptr<const pw::AudioClip> Make(const pw::SynthRecipe& recipe);
};
