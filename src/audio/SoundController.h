#pragma once
// Plays the background music and the game's sound effects, keeps the sound, music and
// vibration switches in the preference store, and offers the named effects others call.
#include <memory>
#include <vector>

#include "audio/SoundInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SoundController : public pw::Component {
public:
    using Clip = std::shared_ptr<const pw::AudioClip>;
    static constexpr float kBridgeSoundGap = 0.3f;

    static inline pw::Ref<SoundController> instance;

    bool OnSound = true;
    bool OnMusic = true;
    bool OnVibration = true;
    pw::Ref<pw::AudioSource> BackgroundSound;
    pw::Ref<pw::AudioSource> SoundOne;
    pw::Ref<pw::AudioSource> SoundLoop;
    // The music clip last chosen.
    Clip CurrentBgClip;
    // The running bridge-sound step, if any.
    pw::Coroutine i_Hyu;

    std::vector<SoundInfo> monsterSound;
    SoundInfo bg_noel, bg, hit, win, hyu, snowBreak, btnClick, coinCollect, animalHit, openScan, squidDoll, monsterHit;
    // The player's footstep loop, played by the racer's own source (muted while it stands).
    SoundInfo footsteps;

    void Awake() override;
    void Start() override;
    // Follows a late change of the holiday switch while the chosen music plays.
    void Update() override;

    // --- Switches ---
    void ChangeSound();
    void ChangeVibration();
    void ChangeMusic();
    void ReloadSound(float volume);
    void ReloadMusic(float volume);

    // --- Music ---
    // The looped music: the winter-holiday track while the remote holiday switch is on, the
    // everyday one otherwise (either stands in when the other has no clip).
    void PlayBgSound();
    const SoundInfo& ChosenMusic() const;
    // A null record only resets the music volume.
    void PlayBackgroundSound(const SoundInfo* infor, bool loop);
    void PlayBackgroundSound(Clip clip, float volume, bool loop);
    void PlayBg(Clip clip, float volume, bool loop);
    void StopBackgroundSound();
    void ResumeBackgroundSound();

    // --- Effects ---
    // The light haptic pulse, while the vibration switch is on (Haptics::LightImpact for others).
    void PulseLight() const;
    void PlaySoundOneShot(Clip clip, float volume);
    void PlaySoundOneShot(const SoundInfo& infor);
    void PlaySoundLoop(Clip clip, float volume);
    // The loop source, or null when the record has no clip.
    pw::AudioSource* PlaySoundLoop(const SoundInfo& infor);
    void StopSound();
    void StopAll();
    void SoundHit() { PlaySoundOneShot(hit); }
    void SnowBreak() { PlaySoundOneShot(snowBreak); }
    void CollectCoin() { PlaySoundOneShot(coinCollect); }
    void MonsterSound();
    void SoundMoveBridge();
    void UiClick() {}
    void AnimalGetHit() {}

    // The bridge sound's step is running.
    bool IsBridgeSoundRunning() const;

private:
    pw::Sequence HyuSequence();
    void SilenceEffects();
    static void Store(const char* key, bool on);

    bool followsSeason_ = false;  // the music playing is the one PlayBgSound chose
};
