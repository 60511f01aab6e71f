/*
 * Fills one match record by hand and compares its whole line of JSON, so a change in key order,
 * spelling or number format fails the test.
 */
#include "app/MatchRecord.h"

#include <gtest/gtest.h>

using pelliwick::MatchRecord;

TEST(MatchRecord, TheLineKeepsTheResultFirstAndAddsCoinsHazardsAndAds) {
    MatchRecord r;
    r.level = 3;
    r.winner = 0;
    r.time = 47.25f;
    r.coins = 320;
    // The expected coins_pickup has no field set here: it is 320 coins less the 300 for the
    // finish, so 20.
    r.coinsFinish = 300;
    r.knockdowns = 2;
    r.islands = 6;
    r.reached = 6;
    r.knockedBy[size_t(MatchRecord::Cause::AnimalBoss)] = 2;
    r.met[size_t(MatchRecord::Met::AdsPoint)] = 1;
    r.met[size_t(MatchRecord::Met::Trap)] = 3;
    r.ads[size_t(MatchRecord::Ad::Interstitial)] = 1;
    EXPECT_EQ(r.Line(),
              "{\"level\":3,\"winner\":0,\"time\":47.25,\"coins\":320,\"knockdowns\":2,\"coins_finish\":300,"
              "\"coins_pickup\":20,\"islands\":6,\"reached\":6,"
              "\"knocked_by\":{\"racer\":0,\"animal_boss\":2,\"small_animal\":0,\"rainbow_boss\":0,\"doll\":0,"
              "\"snowball\":0},"
              "\"met\":{\"animal_boss\":0,\"small_animal\":0,\"rainbow_boss\":0,\"doll_stage\":0,\"ads_point\":1,"
              "\"trap\":3,\"booster\":0},"
              "\"ads\":{\"interstitial\":1,\"rewarded\":0,\"app_open\":0}}");
}
