// The racers' numbers come from tuning.json: the player's speed and snow rates, and the computer
// racers' speed by level; what the file leaves out keeps the built-in values.
#include <gtest/gtest.h>

#include "content/CourseData.h"

namespace {

TEST(RacerTuning, TheFileSetsThePlayersRatesAndTheComputersSpeedByLevel) {
    const content::CourseData d = content::CourseData::Parse("", "", R"({
        "player_racer": {"speed": 7.0, "speed_snow": 1.5},
        "computer_racer": {"speed_snow_end": 3.0,
                           "speed_by_level": {"first": 3.5, "base": 4.8, "per_level": 0.3, "max": 6.5}}})");
    EXPECT_FLOAT_EQ(d.player.speed, 7.0f);
    EXPECT_FLOAT_EQ(d.player.speedSnow, 1.5f);
    EXPECT_FLOAT_EQ(d.player.speedSnowEnd, 2.5f) << "left out: the built-in value";
    EXPECT_FLOAT_EQ(d.computer.speedSnowEnd, 3.0f);
    const SpeedByLevel& s = d.computer.speedByLevel;
    EXPECT_FLOAT_EQ(s.At(0), 3.5f);
    // Past index 0 the speeds fit base + per_level * (index + 1), capped at max: 4.8 + 0.3 * 2 =
    // 5.4 here, 4.8 + 0.3 * 4 = 6.0 at index 3, and 17.1 at index 40, cut to 6.5. Index 0 takes
    // "first" instead.
    EXPECT_FLOAT_EQ(s.At(1), 5.4f);
    EXPECT_FLOAT_EQ(s.At(3), 6.0f);
    EXPECT_FLOAT_EQ(s.At(40), 6.5f) << "capped";
}

TEST(RacerTuning, WithoutTheFileTheComputersRunFourThenFiveAndAHalfThenSix) {
    const SpeedByLevel s = content::CourseData::Parse("", "", "").computer.speedByLevel;
    EXPECT_FLOAT_EQ(s.At(0), 4.0f);
    EXPECT_FLOAT_EQ(s.At(1), 5.5f);
    EXPECT_FLOAT_EQ(s.At(2), 6.0f);
    EXPECT_FLOAT_EQ(s.At(30), 6.0f);
}

TEST(RacerTuning, TheRacerCountIsKeptToThreeOrFourForTheSceneAndThePreparedCoursesAlike) {
    // A count outside 3 to 4 is moved to the nearer end, not refused: 9 becomes 4 and 1 becomes 3.
    const struct { const char* text; int racers; } cases[] = {
        {R"({"racers": 9})", 4}, {R"({"racers": 1})", 3}, {R"({"racers": 3})", 3}, {"", 4}};
    for (const auto& c : cases) EXPECT_EQ(content::CourseData::Parse("", "", c.text).racers, c.racers) << c.text;
}

TEST(RacerTuning, TheShippedFileKeepsTheComputersAtOrBelowSixSoThePlayerCanOutrunThem) {
    // Load takes the shipped data where the tests above parse their own text, so retuning the file
    // fails this test even with the code unchanged. The levels are 0-based: 49 is level 50.
    const SpeedByLevel s = content::CourseData::Load().computer.speedByLevel;
    const struct { int level; float speed; } cases[] = {{0, 4.0f}, {1, 5.5f}, {2, 6.0f}, {6, 6.0f}, {49, 6.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(s.At(c.level), c.speed) << "level index " << c.level;
}

}  // namespace
