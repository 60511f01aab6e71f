/*
 * Takes the app from its first frame to the home panel. Enabling the screen starts two coroutines,
 * one for the dots and one for the real work: managers, saved data, network, remote settings,
 * advertisement, scene, hand-over. Update runs beside them, adding up the advertisement's waiting
 * time and shortening the bar's steps once the advertisement and remote values are in. The two
 * sides share startCount, countTime_ and timeScale_. HandOver comes last and hides the screen.
 */
#include "screens/PanelLoading.h"

#include "ads/AdsManager.h"
#include "ads/AppOpenAds.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsManager.h"
#include "core/DataManager.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "core/Yielders.h"
#include "engine/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"
#include "engine/store/PreferenceStore.h"
#include "screens/CanvasManager.h"
#include "screens/PanelText.h"
#include "screens/SwitchScene.h"

namespace {
constexpr const char* kFirstLoadingKey = PrefKeys::FirstLoading;
}  // namespace

// The step time and flags are set before OpenLoading, because the coroutines it starts depend on
// them.
void PanelLoading::OnEnable() {
    timeScale_ = kEnabledStep;
    isLoadingDone = false;
    aoaDone = false;
    OpenLoading();
}

void PanelLoading::OpenLoading() {
    // Called on a hidden screen, showing it is enough: enabling it opens it (once).
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        return;
    }
    pw::Services::Device().SetMultiTouchEnabled(false);
    if (txtLoading) txtLoading->text = LoadingText(1);
    SetFill(0);
    StartCoroutine(TextLoadingSequence());
    StartCoroutine(LoadingSequence());
}

// Time is counted from the moment LoadingSequence sets startCount until the advertisement and the
// remote values are both there. From then on aoaDone ends the work here, and the bar moves at the
// fast step.
void PanelLoading::Update() {
    AnalyticsManager* firebase = AnalyticsManager::instance.Get();
    AppOpenAds* aoa = AppOpenAds::instance.Get();
    if (!firebase || !aoa || !startCount || aoaDone) return;
    pw::Runtime* rt = pw::Runtime::Current();
    countTime_ += rt ? rt->deltaTime() : 0.0f;
    if (aoa->IsAdAvailable() && firebase->isRemoteDone) {
        timeScale_ = kFastStep;
        aoaDone = true;
    }
}

void PanelLoading::SetFill(float amount) {
    if (pw::Image* image = imgFill.Get()) image->SetFillAmount(amount);
}

// Runs without end, cycling i through 0, 1, 2 to show one, two and three dots, half a second each.
pw::Sequence PanelLoading::TextLoadingSequence() {
    for (int i = 0;; i = (i + 1) % 3) {
        if (pw::Text* text = txtLoading.Get()) text->text = LoadingText(i + 1);
        co_await Yielders::Get(kTextStep);
    }
}

// "Loading." to "Loading...", in the current language.
std::string PanelLoading::LoadingText(int dots) {
    return PanelText("loading", "Loading") + std::string(size_t(dots), '.');
}

// LoadingSequence goes no further until these four exist; later steps still check each one for
// null.
bool PanelLoading::ManagersReady() const {
    return DataManager::instance && CanvasManager::instance && AnalyticsManager::instance && AppOpenAds::instance;
}

pw::Sequence PanelLoading::LoadingSequence() {
    co_await pw::WaitUntil([this] { return ManagersReady(); });

    startCount = true;
    // The last step, k = 189, fills 189 × 0.005 = 0.945, just short of the 0.95 where the second
    // phase begins. timeScale_ is read afresh on each step, so Update can speed up a bar already
    // moving: 190 steps take about 9.5 s at 0.05 and about 3.8 s at 0.02.
    for (int k = 0; k < kFirstPhaseSteps; ++k) {
        SetFill(float(k) * kFirstPhaseStepFill);
        co_await pw::WaitForSeconds{timeScale_};
    }
    // The saved progress is loaded before the home panel opens, since that panel draws the coins
    // from it.
    if (DataManager* data = Require<DataManager>()) data->LoadData();

    if (!pw::Services::Device().IsReachable()) {
        if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ShowPanel(PanelKind::Network);
        pw::Log::Info("[loading] no network: the loading waits for it behind the no-network notice");
        // This wait has no time limit, unlike the two below.
        co_await pw::WaitUntil([] { return pw::Services::Device().IsReachable(); });
        // Back online: the notice goes by itself and the loading goes on.
        if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ClosePanelNetwork();
        pw::Log::Info("[loading] the network is back: the loading goes on");
    }

    remoteTimedOut_ = false;
    // These 5 s start here, after the first phase and any wait for the network. The flag is
    // cleared first because it is a member and could hold an earlier result.
    Timer::Schedule(this, kRemoteWait, [this] { remoteTimedOut_ = true; });
    co_await pw::WaitUntil([this] {
        AnalyticsManager* firebase = AnalyticsManager::instance.Get();
        return remoteTimedOut_ || !firebase || firebase->isRemoteDone;
    });
    // countTime_ has been running since the first phase began, so the 10 s are not added on top:
    // if that phase took 9.5 s, about half a second is left to wait.
    co_await pw::WaitUntil([this] {
        AppOpenAds* aoa = AppOpenAds::instance.Get();
        return countTime_ >= kAdWait || !aoa || aoa->IsAdAvailable();
    });

    StartSceneLoad();
    // Six steps, 0.95 to 1.00, about 0.12 s in all. The bar does not measure the scene load, which
    // may still be running when it is full.
    for (int k = kSecondPhaseFrom; k <= kSecondPhaseTo; ++k) {
        SetFill(float(k) * 0.01f);
        co_await Yielders::Get(kSecondPhaseStep);
    }
    if (AppOpenAds* aoa = Require<AppOpenAds>()) aoa->ShowAdIfAvailable();
    co_await pw::WaitUntil([this] { return SceneLoaded(); });

    // With a curtain the hand-over happens in its callback; without one it runs directly, so the
    // home panel opens either way.
    if (SwitchScene* curtain = SwitchScene::instance.Get())
        curtain->LoadScene([self = pw::Ref<PanelLoading>(this)] {
            if (self) self->HandOver();
        });
    else
        HandOver();
}

void PanelLoading::StartSceneLoad() {
    pw::Runtime* rt = pw::Runtime::Current();
    sceneLoad_ = rt ? rt->LoadSceneAsync(kSceneName) : nullptr;
    sceneLoadStarted_ = true;
    // A failed start leaves sceneLoad_ null, which SceneLoaded treats as finished; otherwise the
    // sequence would wait forever.
    if (!sceneLoad_) pw::Log::Error("[loading] The game scene could not be loaded; the home panel opens without it.");
}

bool PanelLoading::SceneLoaded() const { return !sceneLoad_ || sceneLoad_->isDone; }

void PanelLoading::HandOver() {
    // The stored key makes the first-loading event a one-time matter: later runs find it and skip
    // the block. With no store nothing is logged.
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current(); store && !store->HasKey(kFirstLoadingKey)) {
        store->SetInt(kFirstLoadingKey, 1);
        if (AnalyticsManager* firebase = AnalyticsManager::instance.Get())
            firebase->LogEvent(AnalyticsEvents::FIRST_LOADING_COMPLETE, "", 0);
    }
    if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ShowPanel(PanelKind::Home);
    gameObject()->SetActive(false);
    isLoadingDone = true;
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowMrec();
    pw::Log::Info("[loading] the home panel is open");
}
