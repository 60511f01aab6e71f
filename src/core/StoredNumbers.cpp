/*
 * Clamps levels and coin counts in a type wider than int, so an out-of-range value is still
 * recognised before it is narrowed.
 */
#include "core/StoredNumbers.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

int StoredNumbers::SoundLevel(long long level, const char* where) {
    const long long sound = std::clamp<long long>(level, 0, kMaxLevel);
    // Levels are 0-based but the message counts from 1: a stored -3 becomes 0 and is reported as
    // playing level 1.
    if (sound != level)
        pw::Log::Warning(std::string("[store] ") + where + " " + std::to_string(level) +
                         " is not a level play can reach; playing level " + std::to_string(sound + 1) + " instead.");
    return int(sound);
}

// Raising the level to at least -1 before adding makes -7 give 0, while 4 gives 5. Testing the cap
// first keeps INT_MAX from overflowing.
int StoredNumbers::NextLevel(int level) { return level >= kMaxLevel ? kMaxLevel : std::max(level, -1) + 1; }

int StoredNumbers::SoundCoins(std::int64_t coins) {
    const std::int64_t sound = std::clamp<std::int64_t>(coins, 0, INT_MAX);
    if (sound != coins)
        pw::Log::Warning("[store] The stored coin count " + std::to_string(coins) +
                         " is not one play can reach; it is read as " + std::to_string(sound) + ".");
    return int(sound);
}

int StoredNumbers::AddSaturating(int a, int b) {
    // Widened before the addition, since an int sum would overflow before it could be clamped.
    const long long sum = static_cast<long long>(a) + b;
    return int(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
