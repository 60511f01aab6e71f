#pragma once
// The game's own sounds, written as synthesiser recipes: the two music loops, the effects of
// racers, hazards and panels, and the rainbow boss's roars. Each has a fixed, exact length;
// the doll's scan and song lengths also time the doll stage.
#include <vector>

#include "engine/audio/SynthRecipe.h"

class SoundRecipes {
public:
    static pw::SynthRecipe Music();         // 16 s everyday loop in F, 120 beats a minute
    static pw::SynthRecipe HolidayMusic();  // 16 s winter-holiday loop in G with bells
    static pw::SynthRecipe Click();         // button tick
    static pw::SynthRecipe Coin();          // two-note chime
    static pw::SynthRecipe Hit();           // snowy thump
    static pw::SynthRecipe SnowBreak();     // crunch of a breaking snowball
    static pw::SynthRecipe Whoosh();        // the bridge "hyu"
    static pw::SynthRecipe Win();           // the finish fanfare
    static pw::SynthRecipe AnimalHit();     // a squeaky boing
    static pw::SynthRecipe Scan();          // the doll's beam opening or closing
    static pw::SynthRecipe DollSong();      // the doll's chant while its head turns
    static pw::SynthRecipe MonsterHit();    // the rainbow boss's grunt
    static pw::SynthRecipe Footsteps();     // the player's running steps in snow, looped
    static std::vector<pw::SynthRecipe> MonsterRoars();
};
