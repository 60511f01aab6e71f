#pragma once
// A developer's aid: once the ad layer is up, asks it for one ad of the chosen format, so the
// house network's overlays can be seen (and screenshotted) without playing to them.
#include <string>

#include "engine/core/GameObject.h"

class AdPreview : public pw::Component {
public:
    // "interstitial", "rewarded", "banner", "mrec" or "app_open".
    std::string format;

    void Start() override;

private:
    pw::Sequence PreviewSequence();
    void ShowAd();
};
