// The login-day label and the local clock it reads.
#include <gtest/gtest.h>

#include "core/GameHelper.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

// The fixture puts back the store that was current before it, and clears the device because its
// own one dies with the fixture.
class LoginDay : public ::testing::Test {
protected:
    LoginDay() : previous_(pw::PreferenceStore::Current()) {
        pw::PreferenceStore::SetCurrent(&store);
        pw::Services::SetDevice(&device);
    }
    ~LoginDay() override {
        pw::PreferenceStore::SetCurrent(previous_);
        pw::Services::SetDevice(nullptr);
    }
    void SetDate(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        device.now = {year, month, day, hour, minute, second};
    }

    pw::PreferenceStore store;  // in memory only: never opened
    pwtest::FakeDevice device;

private:
    pw::PreferenceStore* previous_;
};

// The label counts days on which the call was made, starting at D0. A later hour of the same date
// changes nothing, and hour 0 of the next date is enough for D1.
TEST_F(LoginDay, CountsEachNewLocalDayOnce) {
    SetDate(2025, 1, 10);
    EXPECT_EQ(GameHelper::GetUserLoginDay(), "D0");
    EXPECT_EQ(store.GetInt("DayOfYear", -1), 10);
    EXPECT_EQ(store.GetInt("DayPlay", -1), 0);
    SetDate(2025, 1, 10, 23);
    EXPECT_EQ(GameHelper::GetUserLoginDay(), "D0");
    SetDate(2025, 1, 11, 0);
    EXPECT_EQ(GameHelper::GetUserLoginDay(), "D1");
    EXPECT_EQ(store.GetInt("DayOfYear", -1), 11);
}

// A day counts only when its day of the year is greater than the stored one. After 366 is stored,
// neither day 1 nor day 365 of the next year is greater, so both the label and the stored day
// stand still.
TEST_F(LoginDay, AfterTheYearEndNoDayCountsUntilTodayPassesTheStoredDay) {
    SetDate(2024, 12, 31);  // a leap year: day 366
    EXPECT_EQ(GameHelper::GetUserLoginDay(), "D0");
    EXPECT_EQ(store.GetInt("DayOfYear", -1), 366);
    SetDate(2025, 1, 1);
    EXPECT_EQ(GameHelper::GetUserLoginDay(), "D0");
    EXPECT_EQ(store.GetInt("DayOfYear", -1), 366);
    SetDate(2025, 12, 31);  // day 365 is still not past 366
    EXPECT_EQ(GameHelper::GetUserLoginDay(), "D0");
}

TEST_F(LoginDay, KeepsCountingFromStoredValues) {
    store.SetInt("DayOfYear", 40);
    store.SetInt("DayPlay", 6);
    // 31 days of January plus 10 make day 41, which is past the stored 40, so 6 becomes 7.
    SetDate(2025, 2, 10);  // day 41
    EXPECT_EQ(GameHelper::GetUserLoginDay(), "D7");
}

TEST_F(LoginDay, CurrentTimeAndDayNowFollowTheLocalClock) {
    SetDate(2025, 1, 10, 23);
    EXPECT_EQ(GameHelper::CurrentTimeInSecond(), 1736550000);  // 2025-01-10 23:00
    // 20098 * 86400 = 1736467200, and the remaining 82800 seconds are the 23 hours. The local time
    // is counted as it reads, with no zone offset.
    EXPECT_EQ(GameHelper::GetDayNow(), 20098);
    SetDate(2025, 1, 10, 23, 59, 59);
    int before = GameHelper::GetDayNow();
    SetDate(2025, 1, 11, 0, 0, 1);
    EXPECT_EQ(GameHelper::GetDayNow(), before + 1);
}

TEST(LoginDayWithoutStore, ReportsD0AndWarns) {
    // The current store is a global setting, so it is remembered here and put back at the end for
    // the tests that follow.
    pw::PreferenceStore* previous = pw::PreferenceStore::Current();
    pw::PreferenceStore::SetCurrent(nullptr);
    pwtest::LogCapture log;
    EXPECT_EQ(GameHelper::GetUserLoginDay(), "D0");
    EXPECT_TRUE(log.Contains("[store]"));
    pw::PreferenceStore::SetCurrent(previous);
}

}  // namespace
