/*
 * Answers skin ownership questions by comparing the record's owned list with the host's catalogue,
 * and changes the coin balance. The catalogue is looked up afresh for each question; with no host
 * it counts as empty, so no skin is left to collect and the random pick falls back to Skin_0.
 */
#include "core/PlayerData.h"

#include <algorithm>

#include "core/PlayerDataHost.h"
#include "core/SkinRegister.h"
#include "core/StoredNumbers.h"
#include "engine/Random.h"

namespace {

const SkinRegister& Catalogue() {
    static const SkinRegister empty;
    return PlayerDataHost::host ? PlayerDataHost::host->Skins() : empty;
}

}  // namespace

void PlayerData::AddGem(int gem) {
    coinCollected = StoredNumbers::AddSaturating(coinCollected, gem);
    if (PlayerDataHost::host) PlayerDataHost::host->SaveData();
}

// Compares counts, not ids, so the answer relies on skinCollected holding no duplicates.
bool PlayerData::CheckCollectAllSkin() const { return skinCollected.size() == Catalogue().listSkin.size(); }

bool PlayerData::CheckSkinCollected(PlayerSkin id) const {
    return std::find(skinCollected.begin(), skinCollected.end(), id) != skinCollected.end();
}

std::vector<PlayerSkin> PlayerData::GetListSkinNotCollected() const {
    std::vector<PlayerSkin> result;
    for (const SkinInfo& info : Catalogue().listSkin)
        if (!CheckSkinCollected(info.id)) result.push_back(info.id);
    return result;
}

PlayerSkin PlayerData::GetSkinNotCollected() const {
    std::vector<PlayerSkin> free = GetListSkinNotCollected();
    if (free.empty()) return PlayerSkin::Skin_0;
    // Both bounds are inclusive: three free skins draw 0, 1 or 2. The empty check above keeps the
    // upper bound from becoming -1.
    return free[size_t(pw::Random::Int(0, int(free.size()) - 1))];
}
