/*
 * Renders recipes into clips and puts them into the controller's records, leaving a record that
 * already has a clip untouched, volume included. Fill makes the music in the same call, while
 * FillAtStart leaves it to a MusicMaker over later frames.
 */
#include "audio/SoundBank.h"

#include "audio/MusicMaker.h"
#include "audio/SoundController.h"
#include "audio/SoundRecipes.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"

namespace {

void Give(SoundInfo& record, const pw::SynthRecipe& recipe, float volume) {
    if (record.Clip) return;  // the scene set its own
    record.Clip = SoundBank::Make(recipe);
    record.Volume = volume;
}

}  // namespace

std::shared_ptr<const pw::AudioClip> SoundBank::Make(const pw::SynthRecipe& recipe) {
    return std::make_shared<const pw::AudioClip>(pw::Synth::Render(recipe));
}

void SoundBank::Fill(SoundController& sound) {
    // The music clips are rendered quieter than the effects, so both play at full volume
    // (switching the music back on plays it at volume 1).
    Give(sound.bg, SoundRecipes::Music(), 1);
    Give(sound.bg_noel, SoundRecipes::HolidayMusic(), 1);
    FillEffects(sound);
}

void SoundBank::FillAtStart(SoundController& sound) {
    FillEffects(sound);
    // Added to the controller's own object because MusicMaker looks the controller up there in its
    // Start.
    sound.gameObject()->AddComponent<MusicMaker>();
}

void SoundBank::FillEffects(SoundController& sound) {
    Give(sound.hit, SoundRecipes::Hit(), 0.8f);
    Give(sound.win, SoundRecipes::Win(), 0.9f);
    Give(sound.hyu, SoundRecipes::Whoosh(), 0.55f);
    Give(sound.snowBreak, SoundRecipes::SnowBreak(), 0.7f);
    Give(sound.btnClick, SoundRecipes::Click(), 0.6f);
    Give(sound.coinCollect, SoundRecipes::Coin(), 0.6f);
    Give(sound.animalHit, SoundRecipes::AnimalHit(), 0.7f);
    Give(sound.openScan, SoundRecipes::Scan(), 0.6f);
    Give(sound.squidDoll, SoundRecipes::DollSong(), 0.8f);
    Give(sound.monsterHit, SoundRecipes::MonsterHit(), 0.8f);
    Give(sound.footsteps, SoundRecipes::Footsteps(), 0.4f);
    // The roar list is filled only as a whole: a single preset roar keeps the rendered ones out.
    if (sound.monsterSound.empty())
        for (const pw::SynthRecipe& roar : SoundRecipes::MonsterRoars()) sound.monsterSound.push_back({Make(roar), 1});
}
