#pragma once
// Plain records shared by the ad client interfaces: formats, screen positions, the ad-info
// record every callback carries, load/display errors, paid values and ad requests.
#include <cstdint>
#include <map>
#include <string>

namespace pw {

enum class AdFormat { Interstitial, Rewarded, Banner, Mrec, AppOpen };

// The settings/JSON spelling of a format: "interstitial", "rewarded", "banner", "mrec", "app_open".
const char* AdFormatName(AdFormat format);

enum class AdPosition { BottomCenter, TopCenter, Centered };

struct AdColor {
    float r = 0, g = 0, b = 0, a = 1;
};

// What the mediation service reports with each callback about the ad concerned.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;      // the ad source that served it
    std::string placement;        // empty when the show call passed none
    std::string adFormat;         // "INTER", "REWARDED", "BANNER", "MREC"
    double revenue = 0;           // US dollars; only meaningful in revenue-paid callbacks
    std::string creativeId;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return std::to_string(code) + " " + message; }
};

// A paid event of the direct network: value in micro-units of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
    int precision = 0;
};

// A direct-network ad request; extras are plain key/value strings ("collapsible" = "bottom").
struct AdRequest {
    std::map<std::string, std::string> extras;
};

// A banner's size in device-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
};

}  // namespace pw
