/*
 * Builds a store address from the settings and hands it to the device. Open calls Address, which
 * treats a missing settings object or app id as an empty string, and Open turns that into a logged
 * failure.
 */
#include "screens/StorePage.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/services/Services.h"

namespace {

bool Unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Works byte by byte: a space (0x20) gives high digit 2 and low digit 0, so "a b" becomes "a%20b".
// The bytes are unsigned because isalnum and the shift need non-negative values.
std::string PercentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string StorePage::Address(std::string_view base, std::string_view appId) {
    if (appId.empty()) return {};
    if (base.empty()) base = kDefaultBase;
    // With no "?" or "#" the search gives npos, and substr keeps the whole base.
    base = base.substr(0, base.find_first_of("?#"));
    return std::string(base) + "?id=" + PercentEncoded(appId);
}

std::string StorePage::Address() {
    const pw::Settings* settings = pw::Settings::Current();
    if (!settings) return {};
    return Address(settings->GetString("app.store_url", kDefaultBase), settings->GetString("app.id"));
}

bool StorePage::Open() {
    std::string url = Address();
    if (url.empty()) {
        pw::Log::Warning("[store] No store page to open: set app.id (and app.store_url) in settings.json.");
        return false;
    }
    if (pw::Services::Device().OpenUrl(url)) return true;
    pw::Log::Warning("[store] The device did not open the store page " + url + ".");
    return false;
}
