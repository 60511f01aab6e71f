/*
 * Claims the single instance on waking, then applies the app-wide settings. A holder that gives
 * way returns before touching the screen or the ad switch.
 */
#include "core/GlobalSetting.h"

#include <vector>

#include "core/PrefKeys.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"

void GlobalSetting::Awake() {
    pw::Runtime* runtime = pw::Runtime::Current();
    std::vector<GlobalSetting*> all;
    if (runtime) runtime->FindObjectsOfType(all);
    // Only a later holder gives way: two created together would otherwise both remove themselves.
    if (all.size() > 1 && instance && instance.Get() != this) {
        pw::Object::Destroy(gameObject());
        return;
    }
    // Set before anything else, so that a holder waking later finds it and gives way.
    instance = this;
    pw::Services::Device().SetKeepScreenOn(true);
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    // Only a value of exactly 1 allows ads; without a store the default decides.
    canShowAds = (store ? store->GetInt(PrefKeys::ShowAds, PrefKeys::ShowAdsDefault) : PrefKeys::ShowAdsDefault) == 1;
    if (runtime) runtime->DontDestroyOnLoad(gameObject());
}
