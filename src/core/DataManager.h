#pragma once
// Loads and saves the player's progress record under "PlayerData"; the live record stays here
// for the whole app run and is saved whole on every change, on pause and on quit.
#include <string>

#include "core/PlayerData.h"
#include "core/PlayerDataHost.h"
#include "core/PrefKeys.h"
#include "core/SingletonComponent.h"
#include "core/SkinRegister.h"

class DataManager : public SingletonComponent<DataManager, PlayerDataHost> {
public:
    static constexpr const char* kKey = PrefKeys::PlayerData;
    // A stored text that is not a record is kept under this key (then ".1", ".2"...).
    static constexpr const char* kUnreadableKey = "PlayerData.unreadable";

    // Before LoadData: the starting record of a new player (scene data).
    PlayerData playerData;
    SkinRegister skinRegister;

    // Registers as the single instance and as the record's host.
    void Awake() override;
    const SkinRegister& Skins() const override { return skinRegister; }

    void LoadData();
    // Writes the record; before LoadData it writes nothing, so a stored record that was never
    // read cannot be overwritten by the starting one.
    void SaveData() override;
    bool isLoaded() const { return loaded_; }

    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    static void KeepAside(const std::string& text);
    void WearKnownSkin();
    bool loaded_ = false;
    std::string text_ = std::string(256, ' ');  // the record's text, its storage kept from save to save
};
