// The prepared courses' island entries as courses.json writes them.
#include <gtest/gtest.h>

#include "content/CourseData.h"
#include "support/TestWorld.h"

namespace {

// Parses a small course from JSON text and checks what each island's "template" value leaves in
// islandTemplate, where -1 stands for no particular template.
TEST(CourseLayout, AnIslandEntryMayNameItsTemplate) {
    pwtest::LogCapture log;
    const content::CourseData d = content::CourseData::Parse(R"({"courses": [{"special": true, "layout": [
        {"island": "Normal", "template": 2}, {"bridge": "Normal"},
        {"island": "Normal", "animal": true}, {"bridge": "Normal"},
        {"island": "Squid_doll_1", "template": "big"}, {"bridge": "Normal"},
        {"island": "Normal", "template": -4}, {"bridge": "Normal"},
        {"end": true}]}]})",
                                                             "", "");
    ASSERT_EQ(d.courses.size(), 1u);
    const auto& layout = d.courses[0].layout;
    // Bridges and the end marker take a slot each, so the four islands sit at 0, 2, 4 and 6.
    ASSERT_EQ(layout.size(), 9u);
    EXPECT_EQ(layout[0].islandTemplate, 2);
    EXPECT_EQ(layout[2].islandTemplate, -1);
    EXPECT_TRUE(layout[2].isAnimal);
    EXPECT_EQ(layout[4].islandTemplate, -1) << "not a number: the usual template";
    EXPECT_EQ(layout[4].typeIsland, IslandType::Squid_doll_1);
    EXPECT_EQ(layout[6].islandTemplate, -1);
    // Only "big" and -4 are logged: the island at index 2 has no "template" key and gets its -1
    // silently.
    EXPECT_EQ(log.Count("is not a template number"), 2);
}

}  // namespace
