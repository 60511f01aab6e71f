#pragma once
// Ready sound recipes for the game's effects and music, with plain names; render them with
// Synth::Render. Every recipe has a fixed, exact length.
#include "engine/audio/SynthRecipe.h"

namespace pw {

class SynthRecipes {
public:
    static SynthRecipe Click();      // 0.05 s tick for buttons
    static SynthRecipe Coin();       // 0.25 s two-note chime
    static SynthRecipe Whoosh();     // 0.4 s swept noise
    static SynthRecipe Hit();        // 0.2 s thump with a noise burst
    static SynthRecipe WinJingle();  // 1.2 s rising arpeggio
    static SynthRecipe Lose();       // 1.0 s falling tones
    static SynthRecipe MusicLoop();  // 8 s loop, 120 beats a minute, stereo
};

}  // namespace pw
