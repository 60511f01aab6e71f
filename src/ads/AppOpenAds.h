#pragma once
// App-open ads from the direct network: shown when the loading screen finishes and when the
// player comes back after leaving the game for a while (not after one of the game's own ads,
// nor to a player who bought "no ads").
// Also brings up the network's library and starts its first interstitial load.
#include <cstdint>
#include <memory>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/services/NetworkFullScreenAd.h"

class AppOpenAds : public SingletonComponent<AppOpenAds> {
public:
    // Setting ads.units.admob.app_open.
    std::string AD_UNIT_ID;
    // The loaded ad, kept until shown or replaced (no expiry). Held by the instance rather
    // than statically so a new run or test starts without one.
    std::shared_ptr<pw::NetworkFullScreenAd> ad;
    bool isShowingAd = false;
    int64_t switchAppsTime = 0;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // Failed loads in a row; reset by a load that succeeds.
    int loadRetryAttempt = 0;

    void Setup();
    bool IsAdAvailable() const { return ad != nullptr; }
    // Seconds before the next load after `attempt` failures in a row: 3, doubling up to 96.
    static float LoadRetryDelay(int attempt);
    void LoadAd();
    void ShowAdIfAvailable();

private:
    void OnAdLoaded(std::shared_ptr<pw::NetworkFullScreenAd> loaded, const pw::AdError* error);
    void RegisterEventHandlers(const std::shared_ptr<pw::NetworkFullScreenAd>& loaded);
    // Destroys and forgets the held ad, if any.
    void DropAd();
    // A full-screen ad of the game is up or closed less than the interstitial capping ago.
    static bool RecentFullScreenAd();

    std::string lastLoadError_;  // logged once while the same failure repeats
};
