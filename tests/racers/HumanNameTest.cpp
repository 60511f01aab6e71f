// Computer racers' names: a match never gives two racers the same one while names are left.
#include <gtest/gtest.h>

#include <set>

#include "match/state/HumanName.h"

namespace {

ListName Names(std::initializer_list<const char*> names) {
    ListName list;
    // The second field is the same for each entry, so the draws can differ by name alone.
    for (const char* n : names) list.listBotInfo.push_back({n, "XX"});
    return list;
}

TEST(HumanNameTest, ADrawSkipsTheNamesAlreadyWornUntilNoneIsLeft) {
    const ListName list = Names({"Aiko", "Dmitri", "Olivia", "Femi"});
    // The draw is random, so it is repeated 50 times; one lucky round would prove little.
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> taken{"Player"};
        for (int racer = 0; racer < 4; ++racer) {
            const std::string name = list.GetRandomName(taken);
            EXPECT_EQ(std::count(taken.begin(), taken.end(), name), 0) << name << " drawn twice";
            taken.push_back(name);
        }
        // "Player" plus the four drawn names makes five, the size of the set if none repeats.
        EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()).size(), 5u);
        EXPECT_FALSE(list.GetRandomName(taken).empty()) << "with every name worn, one is still given";
    }
    // An empty list has no name to fall back on and gives an empty string.
    EXPECT_EQ(ListName{}.GetRandomName({"Aiko"}), "");
}

}  // namespace
