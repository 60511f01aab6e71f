#pragma once
// A small home-menu switcher: at creation it shows the home panel and hides the settings and
// skin panels. Its button entry points are placeholders; the home panel's own buttons work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UINavigation : public pw::Component {
public:
    pw::Ref<pw::GameObject> HomePanel;
    pw::Ref<pw::GameObject> SettingPanel;
    pw::Ref<pw::GameObject> SkinPanel;

    void Awake() override { Init(); }
    void Init();

    void SettingClick() {}
    void ShopSkinClick() {}
    void WatchAdsAdd10SizeClick() {}
    void StartGameClick() {}
};
