#pragma once
// The device facilities in a browser page: reachability follows navigator.onLine (or is
// forced off with ?offline), web addresses open in a new tab with window.open; the rest is
// the desktop's (clock, language, window-bound switches through the front-end's hooks).
#include "engine/local/LocalDevice.h"

namespace pw {

class WebDevice : public LocalDevice {
public:
    NetworkReachability Reachability() const override;
    bool OpenUrl(const std::string& url) override;
    SystemLanguage Language() const override;
};

}  // namespace pw
