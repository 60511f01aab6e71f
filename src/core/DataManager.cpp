#include "core/DataManager.h"

#include "engine/Log.h"
#include "engine/store/PreferenceStore.h"

void DataManager::LoadData() {
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    std::string text = store ? store->GetString(kKey, "") : std::string();
    if (!text.empty()) {
        if (std::optional<PlayerData> stored = PlayerData::FromJson(text)) {
            playerData = *stored;
        } else {
            KeepAside(text);
        }
    }
    if (playerData.skinCollected.empty()) playerData.skinCollected.push_back(PlayerSkin::Skin_0);
    WearKnownSkin();
    loaded_ = true;
}

// A record from a build with more skins (or a damaged one) may name a skin this catalogue lacks:
// the racer wears the first skin instead, and the record says so from its next save on.
void DataManager::WearKnownSkin() {
    const std::vector<SkinInfo>& skins = skinRegister.listSkin;
    if (skins.empty()) return;
    for (const SkinInfo& s : skins)
        if (s.id == playerData.skinUsed) return;
    pw::Log::Warning("[store] the stored progress record wears skin " + std::to_string(int(playerData.skinUsed)) +
                     ", which the skin catalogue does not have; the racer wears the first skin.");
    playerData.skinUsed = PlayerSkin::Skin_0;
}

// The unreadable text is the player's only copy of their progress: the next save would
// overwrite it, so it moves to a key of its own first.
void DataManager::KeepAside(const std::string& text) {
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    std::string key = kUnreadableKey;
    for (int n = 1; store->HasKey(key); ++n) key = std::string(kUnreadableKey) + "." + std::to_string(n);
    store->SetString(key, text);
    pw::Log::Warning(
        "[store] the stored progress record could not be read; starting from the new-player record. "
        "The unreadable text was kept under \"" +
        key + "\"");
}

void DataManager::Awake() {
    SingletonComponent::Awake();
    host = this;
}

void DataManager::SaveData() {
    if (!loaded_) {
        pw::Log::Warning("[store] the progress record was not loaded yet; it is not saved, so the stored one stays");
        return;
    }
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    if (!store) return;
    playerData.WriteJson(text_);
    store->SetString(kKey, text_);
}

void DataManager::OnApplicationPause(bool pause) {
    if (pause) SaveData();
}

void DataManager::OnApplicationQuit() { SaveData(); }
