#pragma once
// The settings holder created with the first scene: keeps the screen awake, copies the stored
// ad switch, and survives scene loads. A second holder removes itself.
#include "core/SingletonComponent.h"

class GlobalSetting : public SingletonComponent<GlobalSetting> {
public:
    bool canShowAds = true;
    // Scene data: while true the touch input treats input as finished.
    bool isShowPopup = false;

    void Awake() override;
};
