#pragma once
// The desktop's device facilities without a window: reachability from the machine's network
// state (or forced off with --offline), language from the locale variables, the local clock,
// web addresses opened with xdg-open. Window-bound switches forward to hooks the front-end sets.
#include <functional>

#include "engine/services/Device.h"

namespace pw {

// What the desktop front-end supplies; an unset hook makes its switch only remembered.
struct DeviceHooks {
    std::function<void(int)> setTargetFrameRate;
    std::function<void(int)> setVSyncCount;
    std::function<void(bool)> setKeepScreenOn;
    std::function<void(bool)> setMultiTouchEnabled;
    std::function<void()> hapticLight;
};

class LocalDevice : public Device {
public:
    LocalDevice();

    void SetHooks(DeviceHooks hooks) { hooks_ = std::move(hooks); }
    void SetOffline(bool offline) { offline_ = offline; }
    // A simulated run (headless) does not look at this machine's network: it is online unless
    // set offline, so a run does the same on every machine.
    void SetSimulated(bool simulated) { simulated_ = simulated; }
    bool offline() const { return offline_; }
    void SetDevelopmentHost(bool on) { developmentHost_ = on; }
    // The system language the game sees, as a phone's language setting would set it; Unknown
    // goes back to the locale.
    void SetLanguage(SystemLanguage language) { language_ = language; }
    SystemLanguage languageSet() const { return language_; }

    NetworkReachability Reachability() const override;
    SystemLanguage Language() const override;
    LocalDateTime Now() const override;
    bool OpenUrl(const std::string& url) override;

    void SetKeepScreenOn(bool on) override;
    bool keepScreenOn() const override { return keepScreenOn_; }
    void SetTargetFrameRate(int fps) override;
    int targetFrameRate() const override { return targetFrameRate_; }
    void SetVSyncCount(int count) override;
    int vSyncCount() const override { return vSyncCount_; }
    void SetMultiTouchEnabled(bool on) override;
    bool multiTouchEnabled() const override { return multiTouch_; }

    bool IsDevelopmentBuild() const override;
    bool IsDevelopmentHost() const override { return developmentHost_; }
    void HapticLight() override;

    // Whether an address may be handed to the system's opener: http(s) with a host, and no
    // control characters.
    static bool IsOpenableUrl(std::string_view url);
    // The locale text that decides the language: LC_ALL, then LC_MESSAGES, then LANG.
    static std::string LocaleFromEnvironment();

private:
    DeviceHooks hooks_;
    bool offline_ = false;
    bool simulated_ = false;
    bool developmentHost_ = false;
    SystemLanguage language_ = SystemLanguage::Unknown;
    bool keepScreenOn_ = false;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    bool multiTouch_ = true;
};

}  // namespace pw
