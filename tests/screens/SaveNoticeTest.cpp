// The strip that tells the player their progress is not being saved: it shows once for each
// kind of trouble, with that trouble's text, and goes by itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "screens/SaveNotice.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace {

TEST(SaveNoticeTest, ASaveHeldByAnotherCopyIsToldOnceThenTheStripGoes) {
    pw::Log::SetEcho(false);
    pwtest::ScratchDir dir;
    pw::PreferenceStore holder, second;
    ASSERT_TRUE(holder.Open(dir / "prefs.db"));
    ASSERT_FALSE(second.Open(dir / "prefs.db"));
    pw::PreferenceStore::SetCurrent(&second);
    {
        pwtest::TestWorld world;
        SaveNotice* notice = SaveNotice::Create(90);
        world.Step();
        pw::GameObject* strip = notice->strip.Get();
        ASSERT_TRUE(strip);
        EXPECT_TRUE(strip->activeSelf()) << "shown from the first frames";
        EXPECT_EQ(notice->message->id_text, "save_open_elsewhere");
        world.StepSeconds(SaveNotice::kShowSeconds + 0.5);
        EXPECT_FALSE(strip->activeSelf()) << "gone after a few seconds";
        world.StepSeconds(3);
        EXPECT_FALSE(strip->activeSelf()) << "told once, not again";
    }
    pw::PreferenceStore::SetCurrent(nullptr);
    pw::Log::SetEcho(true);
}

}  // namespace
