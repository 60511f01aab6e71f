#include "core/PlayerData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "platform/Random.h"

namespace {

const SkinRegister& Catalogue() {
    static const SkinRegister empty;
    return DataManager::ins ? DataManager::ins->skinRegister : empty;
}

}  // namespace

void PlayerData::AddGem(int gem) {
    coinCollected += gem;
    if (DataManager::ins) DataManager::ins->SaveData();
}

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
    return free[size_t(pw::Random::Int(0, int(free.size()) - 1))];
}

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
