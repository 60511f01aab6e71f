/*
 * Sets up the settings holder on waking. A duplicate leaves before it touches `ins`, the screen or
 * the ad switch; the holder that stays does all three and then asks to outlive its scene.
 */
#include "core/GlobalSetting.h"

#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/store/PreferenceStore.h"

void GlobalSetting::Awake() {
    pw::Runtime* runtime = pw::Runtime::Current();
    std::vector<GlobalSetting*> all;
    if (runtime) runtime->FindObjectsOfType(all);
    // Only a later holder gives way: two created together would otherwise both remove themselves.
    if (all.size() > 1 && ins && ins.Get() != this) {
        pw::Object::Destroy(gameObject());
        return;
    }
    // This override replaces the base Awake, so it has to register itself; isDontDestroy is not
    // read.
    ins = this;
    pw::Services::Device().SetKeepScreenOn(true);
    pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    // Only a stored 1 allows ads; a missing key or store falls back to the default, which is 1.
    canShowAds = (store ? store->GetInt(PrefKeys::ShowAds, PrefKeys::ShowAdsDefault) : PrefKeys::ShowAdsDefault) == 1;
    if (runtime) runtime->DontDestroyOnLoad(gameObject());
}
