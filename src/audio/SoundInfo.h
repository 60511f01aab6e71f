#pragma once
// One sound effect as the designers set it: a clip (none plays nothing) and its volume.
#include <memory>

#include "engine/audio/AudioClip.h"

struct SoundInfo {
    std::shared_ptr<const pw::AudioClip> Clip;
    float Volume = 1;
};
