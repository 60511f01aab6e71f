#include "web/WebDevice.h"

#include <emscripten.h>

#include <string>

#include "engine/Log.h"

namespace pw {

NetworkReachability WebDevice::Reachability() const {
    if (offline()) return NetworkReachability::NotReachable;
    const int online = EM_ASM_INT({ return (typeof navigator == 'undefined' || navigator.onLine) ? 1 : 0; });
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool WebDevice::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("[device] Not opening a web address that is not a plain http(s) address.");
        return false;
    }
    // noopener: the opened page gets no handle back to the game's page (and the browser answers
    // null even when the tab opened, so there is nothing to check).
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

SystemLanguage WebDevice::Language() const {
    if (languageSet() != SystemLanguage::Unknown) return languageSet();  // ?lang=CODE
    char buffer[64] = {};
    EM_ASM({ stringToUTF8((navigator.language || "").replace("-", "_"), $0, $1); }, buffer, int(sizeof buffer));
    return SystemLanguageFromLocale(buffer);
}

}  // namespace pw
