// Stored numbers that no play could have written are read as the nearest sound value, and sums
// over stored values stop at the ends of the range instead of wrapping.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>

#include "core/PlayerData.h"
#include "core/StoredNumbers.h"
#include "engine/Log.h"
#include "engine/store/PreferenceStore.h"
#include "support/ScratchDir.h"

namespace {

// Counts warnings through a log listener. The listener captures this, so it must be removed before
// the fixture dies, and the echo setting is global and has to be switched back on.
class StoredNumbersTest : public ::testing::Test {
protected:
    StoredNumbersTest() {
        pw::Log::SetEcho(false);
        listener_ = pw::Log::AddListener([this](pw::LogLevel level, std::string_view) {
            if (level == pw::LogLevel::Warning) ++warnings;
        });
    }
    ~StoredNumbersTest() override {
        pw::Log::RemoveListener(listener_);
        pw::Log::SetEcho(true);
    }
    int warnings = 0;

private:
    int listener_ = 0;
};

// The accepted range runs from 0 to kMaxLevel, both ends included, and a warning is given only
// when the value had to be changed. The input is a long long, so LLONG_MAX arrives whole instead
// of being cut to an int first.
TEST_F(StoredNumbersTest, StoredLevelsAreReadWithinTheLevelsPlayCanReach) {
    struct Case {
        long long stored;
        int read;
        bool warned;
    } cases[] = {{0, 0, false},           {41, 41, false}, {StoredNumbers::kMaxLevel, StoredNumbers::kMaxLevel, false},
                 {-1, 0, true},           {INT_MIN, 0, true}, {INT_MAX, StoredNumbers::kMaxLevel, true},
                 {LLONG_MAX, StoredNumbers::kMaxLevel, true}};
    for (const Case& c : cases) {
        warnings = 0;
        EXPECT_EQ(StoredNumbers::SoundLevel(c.stored, "Level"), c.read) << c.stored;
        EXPECT_EQ(warnings > 0, c.warned) << c.stored;
    }
    // The step up stops at the top level, so the result stays within the range that SoundLevel
    // accepts without a warning.
    EXPECT_EQ(StoredNumbers::NextLevel(StoredNumbers::kMaxLevel), StoredNumbers::kMaxLevel);
    EXPECT_EQ(StoredNumbers::NextLevel(6), 7);
}

// The last two texts are the largest signed and the largest unsigned 64-bit number. The latter
// does not fit a long long, yet must still read as INT_MAX and not as -1.
TEST_F(StoredNumbersTest, StoredCoinsAreReadWithinZeroAndTheLargestInt) {
    struct Case {
        const char* coins;
        int read;
        bool warned;
    } cases[] = {{"150", 150, false},
                 {"2147483647", INT_MAX, false},
                 {"-5", 0, true},
                 {"1099511627776", INT_MAX, true},  // 2^40 was cut to 0
                 {"9223372036854775807", INT_MAX, true},
                 {"18446744073709551615", INT_MAX, true}};
    for (const Case& c : cases) {
        warnings = 0;
        auto data = PlayerData::FromJson(std::string("{\"coinCollected\":") + c.coins + "}");
        ASSERT_TRUE(data) << c.coins;
        EXPECT_EQ(data->coinCollected, c.read) << c.coins;
        EXPECT_EQ(warnings > 0, c.warned) << c.coins;
    }
}

TEST_F(StoredNumbersTest, CoinsAddedAtTheTopStopThere) {
    PlayerData data;
    // This is 100 below INT_MAX, so adding 1000 would overflow an int. The sum stops at the end
    // instead, and the same holds at the lower end.
    data.coinCollected = 2147483547;
    data.AddGem(1000);
    EXPECT_EQ(data.coinCollected, INT_MAX);
    EXPECT_EQ(StoredNumbers::AddSaturating(INT_MIN, -1), INT_MIN);
}

TEST_F(StoredNumbersTest, AWholeNumberTooLargeForTheStoreIsReadAsItsNearestValue) {
    pwtest::ScratchDir dir;
    const auto file = dir / "prefs.db";
    {
        pw::PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Level", 1);
        store.SetInt("coins", 1);
        // The store is closed before SQLite opens the same file directly. The detour is needed
        // because SetInt takes an int and could not write such large numbers.
        store.Close();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "UPDATE prefs SET ivalue = 9223372036854775807 WHERE key = 'Level';"
                     "UPDATE prefs SET ivalue = -1099511627776 WHERE key = 'coins'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    pw::PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    // The store narrows to the nearest end of int, and Level then narrows INT_MAX further to
    // kMaxLevel. Together these reads must give at least three warnings.
    EXPECT_EQ(store.GetInt("Level"), INT_MAX);
    EXPECT_EQ(store.GetInt("coins"), INT_MIN);
    EXPECT_EQ(StoredNumbers::Level(&store), StoredNumbers::kMaxLevel);
    EXPECT_GE(warnings, 3);
}

}  // namespace
