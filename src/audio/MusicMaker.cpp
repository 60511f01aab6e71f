/*
 * Queues a synth job for each music record that has no clip, then works on the front job frame by
 * frame. Jobs point straight into the controller's records, so the controller must outlive them.
 */
#include "audio/MusicMaker.h"

#include "audio/SoundController.h"
#include "audio/SoundRecipes.h"
#include "engine/core/GameObject.h"

void MusicMaker::Start() {
    SoundController* sound = gameObject()->GetComponent<SoundController>();
    if (!sound) return;
    auto add = [&](SoundInfo& record, pw::SynthRecipe recipe) {
        if (!record.Clip) jobs_.push_back({&record, std::make_unique<pw::SynthJob>(std::move(recipe))});
    };
    const bool holidayFirst = &sound->ChosenMusic() == &sound->bg_noel;
    if (holidayFirst) add(sound->bg_noel, SoundRecipes::HolidayMusic());
    add(sound->bg, SoundRecipes::Music());
    if (!holidayFirst) add(sound->bg_noel, SoundRecipes::HolidayMusic());
}

void MusicMaker::Update() {
    if (jobs_.empty()) {
        pw::Object::Destroy(this);
        return;
    }
    Job& front = jobs_.front();
    if (!front.job->Step(kWorkPerFrame)) return;
    // The music clips are rendered quieter than the effects and play at volume 1.
    *front.record = {std::make_shared<const pw::AudioClip>(front.job->Take()), 1};
    // Copied before the erase, which leaves front dangling.
    const SoundInfo* made = front.record;
    jobs_.erase(jobs_.begin());
    // If the holiday switch flips midway, ChosenMusic still returns the finished track while the
    // wanted one has no clip, so the music can start.
    SoundController* sound = gameObject()->GetComponent<SoundController>();
    if (sound && sound->OnMusic && &sound->ChosenMusic() == made && sound->BackgroundSound &&
        !sound->BackgroundSound->isPlaying())
        sound->PlayBgSound();
}
