/*
 * Builds the JSON line of a match by hand: a fixed head of plain numbers, then one object of named
 * counts per array, then the closing brace.
 */
#include "app/MatchRecord.h"

#include <cstdio>

namespace pelliwick {

namespace {
// E has to be named by the caller, as it selects the Name overload; N comes from the array. The
// leading comma relies on a member already being there. Ad counts of 1, 0 and 2 append
// ,"ads":{"interstitial":1,"rewarded":0,"app_open":2}.
template <class E, size_t N>
void AppendCounts(std::string& out, const char* name, const std::array<int, N>& counts) {
    out += ",\"";
    out += name;
    out += "\":{";
    for (size_t i = 0; i < N; ++i) {
        if (i) out += ',';
        out += '"';
        out += MatchRecord::Name(E(i));
        out += "\":";
        out += std::to_string(counts[i]);
    }
    out += '}';
}
}  // namespace

// The names stand in the enum's order, here and in the two overloads below; Count has no name and
// must not be passed.
const char* MatchRecord::Name(Cause cause) {
    static constexpr const char* kNames[] = {"racer", "animal_boss", "small_animal", "rainbow_boss", "doll", "snowball"};
    return kNames[size_t(cause)];
}

const char* MatchRecord::Name(Met what) {
    static constexpr const char* kNames[] = {"animal_boss", "small_animal", "rainbow_boss", "doll_stage",
                                             "ads_point",   "trap",         "booster"};
    return kNames[size_t(what)];
}

const char* MatchRecord::Name(Ad ad) {
    static constexpr const char* kNames[] = {"interstitial", "rewarded", "app_open"};
    return kNames[size_t(ad)];
}

std::string MatchRecord::Line() const {
    char head[200];
    // The head leaves its brace open for the counts. With 120 coins, 40 of them from the finish,
    // coins_pickup prints 80.
    std::snprintf(head, sizeof head,
                  "{\"level\":%d,\"winner\":%d,\"time\":%.2f,\"coins\":%d,\"knockdowns\":%d,\"coins_finish\":%d,"
                  "\"coins_pickup\":%d,\"islands\":%d,\"reached\":%d",
                  level, winner, double(time), coins, knockdowns, coinsFinish, coinsPickup(), islands, reached);
    std::string out = head;
    AppendCounts<Cause>(out, "knocked_by", knockedBy);
    AppendCounts<Met>(out, "met", met);
    AppendCounts<Ad>(out, "ads", ads);
    out += '}';
    return out;
}

}  // namespace pelliwick
