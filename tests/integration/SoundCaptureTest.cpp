// What a player hears, captured through a stand-in sound card on the headless loop: a bot-played
// match is never silent once the music starts, a coin pick-up and a knock-down each add their
// effect in the frame they happen, the runner's footsteps play, and the sound switch silences
// the effects at once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/SoundController.h"
#include "core/DataManager.h"
#include "engine/audio/AudioSystem.h"
#include "hazards/ItemGold.h"
#include "match/GameManager.h"
#include "racers/PlayerController.h"
#include "support/BotMatch.h"
#include "support/CaptureAudioDevice.h"

namespace {

using Capture = pwtest::CaptureAudioDevice::Capture;

// How strongly `clip` (mono) sounds from the start of block `block`: the least-squares gain of
// the clip in the left channel there (about the volume it plays at; near 0 when it is absent).
float GainOf(const Capture& capture, size_t block, const pw::AudioClip& clip) {
    const size_t start = capture.blockStart[block];
    const size_t end = block + 1 < capture.blockStart.size() ? capture.blockStart[block + 1] : capture.samples.size() / 2;
    double dot = 0, energy = 0;
    for (size_t f = start; f < end && int(f - start) < clip.frames(); ++f) {
        const float c = clip.samples()[f - start];
        dot += double(capture.samples[f * 2]) * c;
        energy += double(c) * c;
    }
    return energy > 0 ? float(dot / energy) : 0.0f;
}

float Rms(const Capture& capture, size_t fromFrame, size_t toFrame) {
    double sum = 0;
    for (size_t i = fromFrame * 2; i < toFrame * 2; ++i) sum += double(capture.samples[i]) * capture.samples[i];
    return toFrame > fromFrame ? float(std::sqrt(sum / double((toFrame - fromFrame) * 2))) : 0.0f;
}

class HeardMatch : public pwtest::BotMatch {
public:
    HeardMatch() : BotMatch(1, 1) { world.runtime().audio().SetDevice(std::make_unique<pwtest::CaptureAudioDevice>(capture)); }
    ~HeardMatch() override { world.runtime().audio().SetDevice(nullptr); }
    Capture capture;
};

TEST_F(HeardMatch, TheMatchIsHeardAndCoinsAndKnockDownsAddTheirEffects) {
    ASSERT_TRUE(RunUntil([] { return GameManager::instance && GameManager::instance->isGamePlaying; }, 30));
    SoundController* sound = SoundController::instance.Get();
    ASSERT_TRUE(sound && sound->BackgroundSound->isPlaying());
    pw::Ref<PlayerController> player = GameManager::instance->player;
    const size_t musicFrom = capture.samples.size() / 2;
    auto lastBlock = [&] { return capture.blockStart.size() - 1; };
    world.StepSeconds(2);

    // A coin dropped at the player's feet and picked up (what its contact does).
    GameManager::instance->SpawnCoin(1, player->transform()->position());
    ItemGold* gold = world.runtime().FindObjectOfType<ItemGold>();
    ASSERT_TRUE(gold);
    const int coins = DataManager::instance->playerData.coinCollected;
    gold->Collect(true);
    world.Step();
    EXPECT_GT(DataManager::instance->playerData.coinCollected, coins);
    EXPECT_GT(GainOf(capture, lastBlock(), *sound->coinCollect.Clip), 0.3f) << "the coin sounds in its frame";
    EXPECT_LT(std::fabs(GainOf(capture, lastBlock() - 1, *sound->coinCollect.Clip)), 0.1f) << "and not before";

    // A knock-down the way every hazard does it, once the racer can fall.
    ASSERT_TRUE(RunUntil([&] { return player && player->animStage != CharacterStage::Die && player->isCanHit; }, 20));
    player->GetHit(GameManager::instance->transform(), true);
    world.Step();
    EXPECT_EQ(player->animStage, CharacterStage::Die);
    EXPECT_GT(GainOf(capture, lastBlock(), *sound->hit.Clip), 0.3f) << "the knock-down sounds in its frame";
    EXPECT_LT(std::fabs(GainOf(capture, lastBlock() - 1, *sound->hit.Clip)), 0.1f) << "and not before";

    // The rest of the match to the finish: every half second is heard, and the footsteps while
    // the racer runs.
    bool steps = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!player || player->isRaceOver) return true;
            const pw::AudioSource* walk = player->audio_Walk.Get();
            steps = steps || (walk && walk->isPlaying() && !walk->mute());
            return false;
        },
        150))
        << "the bot reached the finish";
    EXPECT_TRUE(steps) << "the footsteps were heard";
    const size_t half = pw::AudioClip::kSampleRate / 2, end = capture.samples.size() / 2;
    for (size_t from = musicFrom; from + half <= end; from += half)
        ASSERT_GT(Rms(capture, from, from + half), 0.01f) << "silence at " << double(from) / pw::AudioClip::kSampleRate << " s";
}

// The sound switch of the settings panel: effects stop at once and no new one plays; switched back
// on, they play again; the music goes on throughout.
TEST_F(HeardMatch, TheSoundSwitchSilencesTheEffects) {
    ASSERT_TRUE(RunUntil(
        [] { return SoundController::instance && SoundController::instance->BackgroundSound->isPlaying(); }, 5));
    SoundController* sound = SoundController::instance.Get();
    const pw::AudioClip& coin = *sound->coinCollect.Clip;
    auto coinGainNow = [&] {
        sound->CollectCoin();
        world.Step();
        return GainOf(capture, capture.blockStart.size() - 1, coin);
    };
    EXPECT_GT(coinGainNow(), 0.3f);

    sound->PlaySoundOneShot(sound->win);  // a long effect still playing when the switch goes off
    world.Step();
    sound->ChangeSound();  // what the settings panel's sound button calls
    ASSERT_FALSE(sound->OnSound);
    EXPECT_FALSE(sound->SoundOne->isPlaying()) << "the playing effect stopped";
    EXPECT_LT(std::fabs(coinGainNow()), 0.1f) << "a new effect plays nothing";
    EXPECT_TRUE(sound->BackgroundSound->isPlaying()) << "the music is not an effect";
    EXPECT_EQ(store.GetInt("SOUND", -1), 0);

    sound->ChangeSound();  // what the settings panel's sound button calls
    EXPECT_TRUE(sound->OnSound);
    EXPECT_GT(coinGainNow(), 0.3f);
}

}  // namespace
