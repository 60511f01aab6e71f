/*
 * Routes the game's sounds through three audio sources that Awake adds to the controller's object:
 * one for music, one for one-shots and one for loops. Start reads the saved switches and then
 * begins the music. Requests for a track end in PlayBg, which plays CurrentBgClip, while
 * followsSeason_ tells Update whether it may swap that track when the choice changes. Effects are
 * dropped while the sound switch is off or their clip is missing.
 */
#include "audio/SoundController.h"

#include <exception>
#include <string>
#include <utility>

#include "analytics/RemoteValues.h"
#include "core/PrefKeys.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"

namespace {

// A switch counts as on when there is no store or no saved value; a saved value other than 1 means
// off.
bool ReadSwitch(const char* key) {
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    return !store || store->GetInt(key, 1) == 1;
}

}  // namespace

void SoundController::Awake() {
    // A second controller destroys its whole object and returns before adding sources, so the
    // first one stays the instance.
    if (instance && instance.Get() != this) {
        pw::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    if (pw::Runtime* runtime = pw::Runtime::Current()) runtime->DontDestroyOnLoad(gameObject());
    BackgroundSound = gameObject()->AddComponent<pw::AudioSource>();
    SoundOne = gameObject()->AddComponent<pw::AudioSource>();
    SoundLoop = gameObject()->AddComponent<pw::AudioSource>();
}

void SoundController::Start() {
    OnSound = ReadSwitch(PrefKeys::Sound);
    OnMusic = ReadSwitch(PrefKeys::Music);
    OnVibration = ReadSwitch(PrefKeys::Vibration);
    // The switches must be read first, since PlayBg does nothing while OnMusic is false.
    PlayBgSound();
}

void SoundController::Store(const char* key, bool on) {
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) store->SetInt(key, on ? 1 : 0);
}

// --- Switches ---

void SoundController::ChangeSound() {
    OnSound = !OnSound;
    if (!OnSound) SilenceEffects();
    Store(PrefKeys::Sound, OnSound);
}

void SoundController::SilenceEffects() {
    // Switched off means quiet at once, not after the effects already playing have run out.
    if (SoundOne) SoundOne->Stop();
    if (SoundLoop) SoundLoop->Stop();
}

void SoundController::ChangeVibration() {
    OnVibration = !OnVibration;
    Store(PrefKeys::Vibration, OnVibration);
}

void SoundController::ChangeMusic() {
    // Flipped before resuming, because a resume without a clip goes through PlayBg, which checks
    // OnMusic.
    OnMusic = !OnMusic;
    if (OnMusic)
        ResumeBackgroundSound();
    else
        StopBackgroundSound();
    Store(PrefKeys::Music, OnMusic);
}

void SoundController::ReloadSound(float volume) {
    OnSound = volume != 0;
    if (!OnSound) SilenceEffects();
    Store(PrefKeys::Sound, OnSound);
}

void SoundController::ReloadMusic(float volume) {
    if (volume != 0) {
        OnMusic = true;  // the music is not restarted here
    } else {
        OnMusic = false;
        StopBackgroundSound();
    }
    Store(PrefKeys::Music, OnMusic);
}

// --- Music ---

void SoundController::PlayBgSound() {
    PlayBackgroundSound(&ChosenMusic(), true);
    // Set after the call, because PlayBackgroundSound clears the flag.
    followsSeason_ = true;
}

const SoundInfo& SoundController::ChosenMusic() const {
    const bool holiday = RemoteValues::Current().isNoel;
    const SoundInfo& wanted = holiday ? bg_noel : bg;
    const SoundInfo& other = holiday ? bg : bg_noel;
    // With the holiday on, bg_noel still empty and bg ready, this gives bg. With both empty it
    // gives bg_noel, and PlayBg then starts nothing.
    return wanted.Clip || !other.Clip ? wanted : other;
}

void SoundController::Update() {
    // The remote values may arrive after the music has started.
    if (!followsSeason_ || !OnMusic || !BackgroundSound || !BackgroundSound->isPlaying()) return;
    // Clips are compared by pointer, so this also moves from the fallback track to the wanted one
    // once MusicMaker has rendered it.
    if (const SoundInfo& chosen = ChosenMusic(); chosen.Clip && chosen.Clip != CurrentBgClip) PlayBgSound();
}

void SoundController::PlayBackgroundSound(const SoundInfo* infor, bool loop) {
    if (!infor) {
        if (BackgroundSound) BackgroundSound->SetVolume(1);
        return;
    }
    followsSeason_ = false;
    CurrentBgClip = infor->Clip;
    PlayBg(CurrentBgClip, OnMusic ? infor->Volume : 0, loop);
}

void SoundController::PlayBackgroundSound(Clip clip, float volume, bool loop) {
    followsSeason_ = false;
    CurrentBgClip = std::move(clip);
    PlayBg(CurrentBgClip, volume, loop);
}

// With music off the source is left as it was, though CurrentBgClip already holds the new choice.
// A null clip stops the old track and starts none.
void SoundController::PlayBg(Clip /*clip*/, float volume, bool loop) {
    if (!OnMusic || !BackgroundSound) return;
    // Plays CurrentBgClip: every caller has just set it to the clip it passes.
    BackgroundSound->Stop();
    BackgroundSound->SetClip(CurrentBgClip);
    BackgroundSound->SetVolume(volume);
    BackgroundSound->SetLoop(loop);
    if (CurrentBgClip) BackgroundSound->Play();
}

void SoundController::StopBackgroundSound() {
    if (!BackgroundSound) return;
    BackgroundSound->SetVolume(0);
    BackgroundSound->Pause();
}

// A source without a clip, as when the music has been off since the start, gets its track from
// PlayBgSound.
void SoundController::ResumeBackgroundSound() {
    if (!BackgroundSound) return;
    BackgroundSound->SetVolume(1);
    if (BackgroundSound->clip())
        BackgroundSound->Play();
    else
        PlayBgSound();
}

// --- Effects ---

void SoundController::PlaySoundOneShot(Clip clip, float volume) {
    if (!OnSound || !SoundOne || !clip) return;
    SoundOne->SetClip(clip);
    SoundOne->SetVolume(volume);
    SoundOne->PlayOneShot(std::move(clip));
}

void SoundController::PlaySoundOneShot(const SoundInfo& infor) {
    if (infor.Clip) PlaySoundOneShot(infor.Clip, infor.Volume);
}

void SoundController::PlaySoundLoop(Clip clip, float volume) {
    if (!OnSound || !SoundLoop || !clip) return;
    SoundLoop->SetClip(std::move(clip));
    SoundLoop->SetVolume(volume);
    SoundLoop->SetLoop(true);
    SoundLoop->Play();
}

// A returned source does not prove that a loop is playing: with the sound switch off nothing is
// started, but SoundLoop is still returned.
pw::AudioSource* SoundController::PlaySoundLoop(const SoundInfo& infor) {
    if (!infor.Clip) return nullptr;
    PlaySoundLoop(infor.Clip, infor.Volume);
    return SoundLoop.Get();
}

void SoundController::StopSound() {
    if (SoundOne) SoundOne->Stop();
}

void SoundController::StopAll() {
    StopBackgroundSound();
    StopSound();
}

void SoundController::MonsterSound() {
    // With an empty list the upper bound passed to Random::Int would be -1.
    if (monsterSound.empty()) return;
    const SoundInfo& roar = monsterSound[size_t(pw::Random::Int(0, int(monsterSound.size()) - 1))];
    PlaySoundOneShot(roar.Clip, 1);
}

// --- Bridge sound ---

bool SoundController::IsBridgeSoundRunning() const {
    pw::Runtime* runtime = pw::Runtime::Current();
    return i_Hyu.IsValid() && runtime && runtime->sequences().IsRunning(i_Hyu);
}

void SoundController::SoundMoveBridge() {
    // A stopped step (its object was switched off) must not block the sound for good, so the
    // guard asks whether the step still runs rather than only whether one was started.
    if (IsBridgeSoundRunning()) return;
    i_Hyu = StartCoroutine(HyuSequence());
}

// A failure is logged and ends here, so callers go on: HyuSequence still reaches its wait and
// clears its handle.
void SoundController::PulseLight() const {
    if (!OnVibration) return;
    try {
        pw::Services::Device().HapticLight();
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("[audio] the vibration pulse failed (") + e.what() + "); the game goes on without it.");
    }
}

pw::Sequence SoundController::HyuSequence() {
    PlaySoundOneShot(hyu);
    if (SoundController* sound = instance.Get()) sound->PulseLight();
    co_await pw::WaitForSeconds{kBridgeSoundGap};
    i_Hyu = {};
}
