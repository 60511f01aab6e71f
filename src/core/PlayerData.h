#pragma once
// The player's progress record: coin balance, the worn skin and the owned skins in the order
// they were obtained. Stored whole as one JSON text; coins change only through AddGem.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlayerSkin.h"

class PlayerData {
public:
    int coinCollected = 0;
    PlayerSkin skinUsed = PlayerSkin::Skin_0;
    std::vector<PlayerSkin> skinCollected;

    // Spends coins with a negative amount; saves the record at once.
    void AddGem(int gem);
    bool CheckCollectAllSkin() const;
    const std::vector<PlayerSkin>& GetListSkinCollected() const { return skinCollected; }
    bool CheckSkinCollected(PlayerSkin id) const;
    std::vector<PlayerSkin> GetListSkinNotCollected() const;
    // A random unowned skin; Skin_0 when every skin is owned.
    PlayerSkin GetSkinNotCollected() const;

    // {"coinCollected":150,"skinUsed":2,"skinCollected":[0,2]}: those members, that order, no spaces.
    std::string ToJson() const;
    // The same text written over `out`, its storage reused: a coin picked up mid-race saves the
    // record without allocating.
    void WriteJson(std::string& out) const;
    // The record a stored text describes (missing members keep their defaults), or nothing
    // when the text is not such a record.
    static std::optional<PlayerData> FromJson(std::string_view text);

    bool operator==(const PlayerData&) const = default;
};
