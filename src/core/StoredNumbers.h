#pragma once
// Reads stored numbers as values play could have written, and adds to them without wrapping:
// a hand-edited or damaged save plays on from the nearest sound value, with a warning.
#include <climits>
#include <cstdint>

#include "core/PrefKeys.h"
#include "engine/store/PreferenceStore.h"

struct StoredNumbers {
    // The highest 0-based level a run plays; a win there plays it again.
    static constexpr int kMaxLevel = 999999;

    // The stored "Level" (0 when absent or no store), within 0..kMaxLevel.
    static int Level(const pw::PreferenceStore* store) {
        if (!store) return PrefKeys::LevelDefault;
        return SoundLevel(store->GetInt(PrefKeys::Level, PrefKeys::LevelDefault), "the stored \"Level\"");
    }
    // A level index brought within 0..kMaxLevel; warns naming `where` when it had to move.
    static int SoundLevel(long long level, const char* where);
    // The level after a win: one more, but never past kMaxLevel.
    static int NextLevel(int level);
    // A stored coin count within 0..INT_MAX, with a warning when it had to move.
    static int SoundCoins(std::int64_t coins);
    // a + b, held at the ends of int's range instead of wrapping.
    static int AddSaturating(int a, int b);
};
