#pragma once
// Device facilities: network reachability, system language, local clock, opening a web
// address, screen and frame-rate switches, multi-touch, build/host flags and a light haptic.
#include <string>
#include <string_view>

#include "engine/services/LocalDateTime.h"

namespace pw {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class SystemLanguage {
    Unknown, Chinese, ChineseSimplified, ChineseTraditional, English, French, German, Italian,
    Japanese, Korean, Portuguese, Russian, Spanish, Vietnamese, Arabic, Dutch, Indonesian, Polish,
    Thai, Turkish
};
// "English", "ChineseSimplified", ...
const char* SystemLanguageName(SystemLanguage language);
// From a locale text such as "pt_BR.UTF-8", "zh_TW", "C" (Unknown).
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

class Device {
public:
    virtual ~Device() = default;

    virtual NetworkReachability Reachability() const = 0;
    bool IsReachable() const { return Reachability() != NetworkReachability::NotReachable; }
    virtual SystemLanguage Language() const = 0;
    virtual LocalDateTime Now() const = 0;
    // Only http and https addresses are opened; false when refused or it could not start.
    virtual bool OpenUrl(const std::string& url) = 0;

    virtual void SetKeepScreenOn(bool on) = 0;
    virtual bool keepScreenOn() const = 0;
    // -1 = no cap.
    virtual void SetTargetFrameRate(int fps) = 0;
    virtual int targetFrameRate() const = 0;
    // 0 = vertical sync off.
    virtual void SetVSyncCount(int count) = 0;
    virtual int vSyncCount() const = 0;
    virtual void SetMultiTouchEnabled(bool on) = 0;
    virtual bool multiTouchEnabled() const = 0;

    virtual bool IsDevelopmentBuild() const = 0;
    // Running inside the authoring tool rather than on a device (some ad and analytics calls
    // short-circuit there).
    virtual bool IsDevelopmentHost() const = 0;
    virtual void HapticLight() = 0;
};

}  // namespace pw
