// The stored form of the progress record, apart from the rest of the record so that it builds
// on its own (the fuzz target checks it).
#include <nlohmann/json.hpp>

#include "core/PlayerData.h"

std::string PlayerData::ToJson() const {
    nlohmann::ordered_json j;
    j["coinCollected"] = coinCollected;
    j["skinUsed"] = int(skinUsed);
    j["skinCollected"] = nlohmann::ordered_json::array();
    for (PlayerSkin s : skinCollected) j["skinCollected"].push_back(int(s));
    return j.dump();
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlayerData d;
    if (auto it = j.find("coinCollected"); it != j.end()) {
        if (!it->is_number_integer()) return std::nullopt;
        d.coinCollected = it->get<int>();
    }
    if (auto it = j.find("skinUsed"); it != j.end()) {
        if (!it->is_number_integer()) return std::nullopt;
        d.skinUsed = PlayerSkin(it->get<int>());
    }
    if (auto it = j.find("skinCollected"); it != j.end()) {
        if (!it->is_array()) return std::nullopt;
        for (const auto& s : *it) {
            if (!s.is_number_integer()) return std::nullopt;
            d.skinCollected.push_back(PlayerSkin(s.get<int>()));
        }
    }
    return d;
}
