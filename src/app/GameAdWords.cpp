/*
 * Fills a HouseAdText with two callbacks that ask GameLanguage at each call, so the words and font
 * follow the language in force then, not the one at setup.
 */
#include "app/GameAdWords.h"

#include <string>
#include <string_view>

#include "core/PrefKeys.h"
#include "engine/store/PreferenceStore.h"
#include "localisation/GameLanguage.h"

namespace pelliwick {

pw::HouseAdText GameAdWords() {
    pw::HouseAdText words;
    words.lookup = [](std::string_view key) -> std::string {
        GameLanguage* language = GameLanguage::instance.Get();
        // The empty result is what leaves the English words standing.
        if (!language || !language->lang()) return {};
        if (key == "ad_app_open") {
            const pw::PreferenceStore* store = pw::PreferenceStore::Current();
            key = store && store->HasKey(PrefKeys::FirstLoading) ? "ad_welcome_back" : "ad_welcome";
        }
        return GameLanguage::Get(key);
    };
    words.font = [] { return GameLanguage::Font(); };
    return words;
}

}  // namespace pelliwick
