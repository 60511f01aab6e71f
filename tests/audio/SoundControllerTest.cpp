// The sound, music and vibration switches, the music and effect rules, and the bridge-sound
// guard with its haptic pulse.
#include <gtest/gtest.h>

#include "analytics/RemoteValues.h"
#include "audio/Haptics.h"
#include "audio/SoundController.h"
#include "engine/store/PreferenceStore.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

// Builds a clip whose samples all hold 0.1, with seconds times the sample rate of them, so the
// default length is two seconds. The result is shared and const, which lets tests compare a
// source's clip with the original by pointer.
std::shared_ptr<const pw::AudioClip> MakeClip(const char* name, float seconds = 2) {
    return std::make_shared<pw::AudioClip>(name, 1, std::vector<float>(size_t(seconds * pw::AudioClip::kSampleRate), 0.1f));
}

// The store becomes the current one before a test creates a controller, because the switches are
// read from it on the first frame. The destructor body runs before the members are destroyed, so
// the current pointer is cleared while the store still exists.
struct SoundFixture : ::testing::Test {
    SoundFixture() { pw::PreferenceStore::SetCurrent(&store); }
    ~SoundFixture() override { pw::PreferenceStore::SetCurrent(nullptr); }

    // Fills the records after adding the component but before the first frame, when the music
    // starts. Only bg_noel gets a track and bg stays empty; the tests that use this helper expect
    // the bg_noel track even with the holiday switch off. Keys a test wants read at start must be
    // stored before this call.
    SoundController* Create() {
        SoundController* sound = world.Create("Sound")->AddComponent<SoundController>();
        sound->bg_noel = {music, 0.6f};
        sound->hit = {MakeClip("hit"), 0.8f};
        sound->hyu = {MakeClip("hyu"), 0.7f};
        sound->coinCollect = {MakeClip("coin"), 0.5f};
        world.Step();
        return sound;
    }

    std::shared_ptr<const pw::AudioClip> music = MakeClip("bg_noel", 10);
    pwtest::FakeServices services;
    pw::PreferenceStore store;
    // Declared last and so destroyed first, while the services and the store its objects may use
    // are still alive.
    pwtest::TestWorld world;
};

TEST_F(SoundFixture, SwitchesAreReadAtTheFirstFrame) {
    struct Case {
        int sound, music, vibration;  // -1: key absent
        bool onSound, onMusic, onVibration;
    };
    // Each row sets the three switches independently. The first proves that a missing key counts
    // as on, the next three turn off one switch at a time.
    const Case cases[] = {
        {-1, -1, -1, true, true, true},
        {0, 1, 1, false, true, true},
        {1, 0, 1, true, false, true},
        {1, 1, 0, true, true, false},
        {0, 0, 0, false, false, false},
        {2, 1, 1, false, true, true},  // on means exactly 1
    };
    for (const Case& c : cases) {
        // Wipes the keys of the previous row, or a row with -1 would read an old value instead of
        // a missing key.
        store.DeleteAll();
        if (c.sound >= 0) store.SetInt("SOUND", c.sound);
        if (c.music >= 0) store.SetInt("MUSIC", c.music);
        if (c.vibration >= 0) store.SetInt("VIBRATION", c.vibration);
        SoundController* sound = Create();
        EXPECT_EQ(sound->OnSound, c.onSound);
        EXPECT_EQ(sound->OnMusic, c.onMusic);
        EXPECT_EQ(sound->OnVibration, c.onVibration);
        // Playback must follow the music switch alone: the row 0, 1, 1 has effects off and still
        // expects music.
        EXPECT_EQ(sound->BackgroundSound->isPlaying(), c.onMusic);
        // Without this the next row's controller would be a second one and would destroy its own
        // object, as ASecondControllerDestroysItsOwnObject shows.
        pw::Object::DestroyImmediate(sound->gameObject());
    }
}

TEST_F(SoundFixture, TogglesAreStoredAtEachChange) {
    SoundController* sound = Create();
    sound->ChangeSound();
    sound->ChangeVibration();
    sound->ChangeMusic();
    // The store starts empty, so all three switches begin on and the first change has to write 0.
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("SOUND", -1), 0);
    EXPECT_EQ(store.GetInt("VIBRATION", -1), 0);
    EXPECT_EQ(store.GetInt("MUSIC", -1), 0);
    sound->ChangeSound();
    sound->ChangeVibration();
    EXPECT_EQ(store.GetInt("SOUND"), 1);
    EXPECT_EQ(store.GetInt("VIBRATION"), 1);
    // Unlike ChangeSound, this sets the switch from its argument: it was on again after the second
    // change, and 0 turns it off and stores that at once.
    sound->ReloadSound(0);
    EXPECT_FALSE(sound->OnSound);
    EXPECT_EQ(store.GetInt("SOUND", -1), 0);
}

TEST_F(SoundFixture, MusicPlaysLoopedAtItsRecordVolumeFromTheFirstFrame) {
    SoundController* sound = Create();
    EXPECT_EQ(sound->BackgroundSound->clip(), music);
    EXPECT_TRUE(sound->BackgroundSound->loop());
    EXPECT_FLOAT_EQ(sound->BackgroundSound->volume(), 0.6f);
    EXPECT_TRUE(sound->BackgroundSound->isPlaying());
    EXPECT_EQ(sound->CurrentBgClip, music);
}

TEST_F(SoundFixture, MusicOffAtStartThenSwitchedOnStartsTheMusicAtItsRecordVolume) {
    store.SetInt("MUSIC", 0);
    SoundController* sound = Create();
    // With music off the first frame assigns no clip at all, so the later switch-on has to supply
    // clip, loop and volume itself. That is why the volume here is the record's 0.6, not the 1 of
    // the next test.
    EXPECT_EQ(sound->BackgroundSound->clip(), nullptr);
    EXPECT_FALSE(sound->BackgroundSound->isPlaying());
    sound->ChangeMusic();
    EXPECT_EQ(sound->BackgroundSound->clip(), music);
    EXPECT_TRUE(sound->BackgroundSound->loop());
    EXPECT_FLOAT_EQ(sound->BackgroundSound->volume(), 0.6f);
    EXPECT_TRUE(sound->BackgroundSound->isPlaying());
    EXPECT_EQ(store.GetInt("MUSIC"), 1);
}

TEST_F(SoundFixture, MusicOffAndOnAgainPlaysTheSameClipAtFullVolume) {
    SoundController* sound = Create();
    sound->ChangeMusic();
    EXPECT_FALSE(sound->BackgroundSound->isPlaying());
    // Switching off also sets the volume to 0, so switching on must raise it again. It goes to 1,
    // not back to the record's 0.6.
    EXPECT_FLOAT_EQ(sound->BackgroundSound->volume(), 0);
    sound->ChangeMusic();
    EXPECT_EQ(sound->BackgroundSound->clip(), music);
    EXPECT_FLOAT_EQ(sound->BackgroundSound->volume(), 1);
    EXPECT_TRUE(sound->BackgroundSound->isPlaying());
}

TEST_F(SoundFixture, ReloadMusicTurnsTheSwitchOnWithoutPlaying) {
    SoundController* sound = Create();
    sound->ReloadMusic(0);
    EXPECT_FALSE(sound->OnMusic);
    EXPECT_FALSE(sound->BackgroundSound->isPlaying());
    // A value above 0 but below 1 still counts as on and is stored as 1. The source stays stopped,
    // which sets this call apart from ChangeMusic.
    sound->ReloadMusic(0.5f);
    EXPECT_TRUE(sound->OnMusic);
    EXPECT_EQ(store.GetInt("MUSIC"), 1);
    EXPECT_FALSE(sound->BackgroundSound->isPlaying());
}

TEST_F(SoundFixture, EffectsOffIgnoresEveryEffectButNotTheMusic) {
    store.SetInt("SOUND", 0);
    SoundController* sound = Create();
    sound->SoundHit();
    sound->CollectCoin();
    sound->PlaySoundOneShot(MakeClip("x"), 1);
    pw::AudioSource* loop = sound->PlaySoundLoop(sound->hit);
    // The loop source is returned even with effects off, so a non-null result doesn't mean that
    // something is playing. Null comes back for a record without a clip, as the next test shows.
    EXPECT_EQ(loop, sound->SoundLoop.Get());
    sound->SoundMoveBridge();
    EXPECT_FALSE(sound->SoundOne->isPlaying());
    EXPECT_FALSE(sound->SoundLoop->isPlaying());
    // No clip was even assigned, so the calls above were turned away before they touched the
    // source.
    EXPECT_EQ(sound->SoundOne->clip(), nullptr);
    EXPECT_TRUE(sound->BackgroundSound->isPlaying());
}

TEST_F(SoundFixture, EffectsPlayOnTheirSourcesAndRecordsWithoutClipsPlayNothing) {
    SoundController* sound = Create();
    // A default record has no clip. It must leave the source stopped even though effects are on
    // here.
    sound->PlaySoundOneShot(SoundInfo{});
    EXPECT_FALSE(sound->SoundOne->isPlaying());
    EXPECT_EQ(sound->PlaySoundLoop(SoundInfo{}), nullptr);
    EXPECT_FALSE(sound->SoundLoop->isPlaying());

    sound->SoundHit();
    EXPECT_EQ(sound->SoundOne->clip(), sound->hit.Clip);
    EXPECT_FLOAT_EQ(sound->SoundOne->volume(), 0.8f);
    EXPECT_TRUE(sound->SoundOne->isPlaying());
    pw::AudioSource* loop = sound->PlaySoundLoop(sound->coinCollect);
    ASSERT_EQ(loop, sound->SoundLoop.Get());
    EXPECT_TRUE(loop->loop());
    EXPECT_TRUE(loop->isPlaying());

    // A list of one entry leaves index 0 as the only possible pick, so the clip can be checked
    // exactly.
    sound->monsterSound = {{MakeClip("roar"), 0.2f}};
    sound->MonsterSound();
    EXPECT_EQ(sound->SoundOne->clip(), sound->monsterSound[0].Clip);
    EXPECT_FLOAT_EQ(sound->SoundOne->volume(), 1);  // the record's volume is ignored

    // Stops the music along with the effects, although no switch has been changed.
    sound->StopAll();
    EXPECT_FALSE(sound->SoundOne->isPlaying());
    EXPECT_FALSE(sound->BackgroundSound->isPlaying());
}

TEST_F(SoundFixture, BridgeSoundAndPulseRepeatAtMostOnceEveryThreeTenthsOfASecond) {
    SoundController* sound = Create();
    std::vector<double> pulses;
    for (int frame = 0; frame < 120; ++frame) {
        // The sound is asked for on every frame, and only a rise of the haptics counter marks a
        // call the guard let through. The time is noted before the step, so it is the time of the
        // call itself.
        const int before = services.device.haptics;
        sound->SoundMoveBridge();
        if (services.device.haptics != before) pulses.push_back(world.runtime().time());
        world.Step();
    }
    // Seven pulses span at least 6 x 0.3 = 1.8 s. The lower bound of six leaves room for a guard
    // that reopens a little after its 0.3 s.
    ASSERT_GE(pulses.size(), 6u);
    EXPECT_LE(pulses.size(), 7u);
    for (size_t i = 1; i < pulses.size(); ++i) EXPECT_GE(pulses[i] - pulses[i - 1], 0.3 - 1e-6);
    EXPECT_EQ(sound->SoundOne->clip(), sound->hyu.Clip);
}

TEST_F(SoundFixture, BridgeGuardDoesNotStickWhenItsStepIsStopped) {
    SoundController* sound = Create();
    sound->SoundMoveBridge();
    EXPECT_EQ(services.device.haptics, 1);
    sound->gameObject()->SetActive(false);  // ends the step without resuming it
    sound->gameObject()->SetActive(true);
    // No frame has run since the first call, so the guard can't have reopened by time. The second
    // pulse proves that it was released when the object was deactivated.
    sound->SoundMoveBridge();
    EXPECT_EQ(services.device.haptics, 2);
}

TEST_F(SoundFixture, VibrationOffMeansNoPulseFromAnyCaller) {
    store.SetInt("VIBRATION", 0);
    SoundController* sound = Create();
    // Called directly, not through the controller, so the zero count below shows that the switch
    // also holds for outside callers.
    Haptics::LightImpact();
    sound->SoundMoveBridge();
    EXPECT_EQ(services.device.haptics, 0);
    EXPECT_TRUE(sound->SoundOne->isPlaying());  // the bridge sound itself still plays
    sound->ChangeVibration();
    Haptics::LightImpact();
    EXPECT_EQ(services.device.haptics, 1);
}

TEST_F(SoundFixture, ASecondControllerDestroysItsOwnObject) {
    SoundController* first = Create();
    pw::Ref<pw::GameObject> other = world.Create("Other");
    other->AddComponent<SoundController>();
    world.Step();
    // The reference turns false once its object is destroyed, which has happened by the end of the
    // first frame. The instance must still name the older controller.
    EXPECT_FALSE(other);
    EXPECT_EQ(SoundController::instance.Get(), first);
}

TEST(SoundControllerScenes, TheControllerSurvivesSceneLoads) {
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    world.StartInLoadingScene();
    // Held by a checked reference, so a controller lost in the scene load would show up as false
    // and not as a dangling pointer.
    pw::Ref<SoundController> sound = world.Create("Sound")->AddComponent<SoundController>();
    world.ReloadMain(2);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->BackgroundSound);
}

// The holiday switch picks the winter track, also when it arrives after the music started.
TEST_F(SoundFixture, TheHolidaySwitchPicksTheMusic) {
    // The flag lives in RemoteValues and not in the fixture, so it would leak into later tests.
    // The destructor puts it back however the test body is left.
    struct Reset {
        ~Reset() { RemoteValues::Current().isNoel = false; }
    } reset;
    auto everyday = MakeClip("bg", 10);
    // Built by hand and not with Create, because both tracks must be in place before the first
    // step picks one.
    SoundController* sound = world.Create("Sound")->AddComponent<SoundController>();
    sound->bg = {everyday, 0.6f};
    sound->bg_noel = {music, 0.6f};
    world.Step();
    EXPECT_EQ(sound->BackgroundSound->clip(), everyday);
    // Changed while the everyday track plays. One step must be enough to swap the clip and keep it
    // playing and looped.
    RemoteValues::Current().isNoel = true;
    world.Step();
    EXPECT_EQ(sound->BackgroundSound->clip(), music);
    EXPECT_TRUE(sound->BackgroundSound->isPlaying());
    EXPECT_TRUE(sound->BackgroundSound->loop());
    sound->ChangeMusic();  // off: the switch is not overruled
    // Flipping the flag back would normally change the track again, but with music off that must
    // not start playback.
    RemoteValues::Current().isNoel = false;
    world.Step();
    EXPECT_FALSE(sound->BackgroundSound->isPlaying());
}

}  // namespace
