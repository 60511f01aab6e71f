#include "content/LoadingManagers.h"

#include "ads/AdsManager.h"
#include "ads/AdsStartup.h"
#include "ads/AppOpenAds.h"
#include "ads/ConnectionWatch.h"
#include "ads/MediationAds.h"
#include "ads/MrecBanner.h"
#include "ads/NetworkAds.h"
#include "analytics/AnalyticsManager.h"
#include "audio/SoundBank.h"
#include "audio/SoundController.h"
#include "content/EndOfMatch.h"
#include "content/HomePanels.h"
#include "content/LoadingPanel.h"
#include "content/SettingsPanels.h"
#include "content/SkinModels.h"
#include "content/SkinThumbnails.h"
#include "content/TouchAndPopups.h"
#include "core/DataManager.h"
#include "core/GlobalSetting.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiBuilder.h"
#include "localisation/GameLanguage.h"
#include "match/MatchOutcome.h"
#include "notifications/NotificationManager.h"
#include "racers/CanvasAutoScale.h"
#include "screens/CanvasManager.h"
#include "screens/PanelAdsBlock.h"
#include "screens/SaveNotice.h"

namespace content {

namespace {

template <class T>
T* AddManager(pw::Runtime& rt, pw::GameObject* root, const char* name) {
    return rt.CreateObject(name, root->transform())->AddComponent<T>();
}

// The canvas of every panel; screens add theirs under it (the ad overlay keeps itself on top).
CanvasManager* BuildCanvas(pw::Runtime& rt, AdsManager* ads) {
    pw::Canvas* canvas = pw::UiBuilder::CreateCanvas(kCanvasName, kGameCanvasOrder);
    rt.DontDestroyOnLoad(canvas->gameObject());
    canvas->gameObject()->AddComponent<CanvasAutoScale>();
    auto* manager = canvas->gameObject()->AddComponent<CanvasManager>();
    // The loading screen first, so every other panel draws over it.
    BuildLoadingPanel(canvas->transform());
    BuildHomePanel(*manager);
    BuildShopPanel(*manager);
    BuildSettingPanel(*manager);
    BuildRatePrompt(*manager);
    BuildNetworkNotice(*manager);
    manager->RegisterPanel(PanelKind::AdsSplash, manager->objAdsSplash, PanelAdsBlock::Create(canvas->transform()));
    BuildMatchPanels(*manager, canvas->transform());
    ads->mrecBanner = MrecBanner::Create(canvas->transform());
    return manager;
}

// The skin catalogue with the skins' models and their pictures; the new player's record is the
// default one until the scene sets its starting balance.
void BuildDataManager(pw::Runtime& rt, pw::GameObject* root) {
    auto* manager = AddManager<DataManager>(rt, root, "DataManager");
    RegisterSkinModels(rt);
    for (int i = 0; i < kSkinCount; ++i)
        manager->skinRegister.listSkin.push_back({PlayerSkin(i), SkinIcon(i), rt.templates().Find(SkinName(i))});
    AddManager<SkinThumbnails>(rt, root, "SkinThumbnails")->skins = manager->skinRegister.listSkin;
}

}  // namespace

void BuildAppManagers(pw::Runtime& rt) {
    // One build scope: every field below is set before any manager wakes, and they wake in
    // this order.
    rt.BeginBuild();
    pw::GameObject* root = rt.CreateObject("AppManagers");
    rt.DontDestroyOnLoad(root);

    // The ad layer first: the frame-rate cap and the pacing timers, then the start-up sequence.
    auto* ads = AddManager<AdsManager>(rt, root, "AdsManager");
    // Until the first match sets its own, the ads report the level it will play.
    ads->levelIndex = MatchOutcome::LevelToPlay;
    AddManager<AdsStartup>(rt, root, "AdsSDK")->isDontDestroy = true;
    AddManager<AnalyticsManager>(rt, root, "FirebaseManager");
    AddManager<NetworkAds>(rt, root, "AdmobManager")->isDontDestroy = true;
    AddManager<AppOpenAds>(rt, root, "AOAManager")->isDontDestroy = true;
    AddManager<MediationAds>(rt, root, "MaxManager")->isDontDestroy = true;
    SoundBank::FillAtStart(*AddManager<SoundController>(rt, root, "SoundController"));
    AddManager<GameLanguage>(rt, root, "GameLanguage");
    AddManager<NotificationManager>(rt, root, "NotificationManager");
    AddManager<GlobalSetting>(rt, root, "GlobalSetting");
    BuildDataManager(rt, root);

    BuildCanvas(rt, ads);
    BuildTouchAndPopups(rt, root);
    BuildCurtain();
    ConnectionWatch* check = ConnectionWatch::Create(kNoInternetCanvasOrder);
    check->otherNoticeUp = [] {
        CanvasManager* canvas = CanvasManager::instance.Get();
        pw::GameObject* notice = canvas ? canvas->GetPanel(PanelKind::Network) : nullptr;
        return notice && notice->activeInHierarchy();
    };
    rt.DontDestroyOnLoad(check->gameObject());
    rt.DontDestroyOnLoad(SaveNotice::Create(kSaveNoticeCanvasOrder)->gameObject());
    rt.EndBuild();
}

}  // namespace content
