/*
 * Runs the loading screen from the first frame of the bar to the home panel. Enabling the screen
 * starts two coroutines: one animates the dots, the other waits for the managers, the network, the
 * remote settings and an advertisement, then loads the game scene. Update runs beside them,
 * counting the waiting time and shortening the steps of the bar once nothing is left to wait for.
 * HandOver ends it all by opening the home panel and hiding this one.
 */
#include "screens/Panel_Loading.h"

#include "ads/AOAManager.h"
#include "ads/AdsManager.h"
#include "analytics/FirebaseEventID.h"
#include "analytics/FirebaseManager.h"
#include "core/DataManager.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "core/Yielders.h"
#include "platform/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/store/PreferenceStore.h"
#include "screens/CanvasManager.h"
#include "screens/PanelText.h"
#include "screens/SwitchScene.h"

namespace {
constexpr const char* kFirstLoadingKey = PrefKeys::FirstLoading;
}  // namespace

void Panel_Loading::OnEnable() {
    // Reset before OpenLoading, because the coroutines it starts read the step time.
    _timeScale = kEnabledStep;
    isLoadingDone = false;
    aoaDone = false;
    OpenLoading();
}

void Panel_Loading::OpenLoading() {
    // Called on a hidden screen, showing it is enough: enabling it opens it (once).
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        return;
    }
    pw::Services::Device().SetMultiTouchEnabled(false);
    if (txtLoading) txtLoading->text = LoadingText(1);
    SetFill(0);
    StartCoroutine(ie_TextLoading());
    StartCoroutine(ie_Loading());
}

void Panel_Loading::Update() {
    FirebaseManager* firebase = FirebaseManager::ins.Get();
    AOAManager* aoa = AOAManager::ins.Get();
    // Time counts only from the moment ie_Loading has found every manager, and stops once the
    // advertisement and the remote settings are both there.
    if (!firebase || !aoa || !_startCount || aoaDone) return;
    pw::Runtime* rt = pw::Runtime::Current();
    _countTime += rt ? rt->deltaTime() : 0.0f;
    if (aoa->IsAdAvailable() && firebase->_isRemoteDone) {
        _timeScale = kFastStep;
        aoaDone = true;
    }
}

void Panel_Loading::SetFill(float amount) {
    if (pw::Image* image = imgFill.Get()) image->SetFillAmount(amount);
}

pw::Sequence Panel_Loading::ie_TextLoading() {
    // Cycles 0, 1, 2, 0, so one, two and three dots follow each other; the loop has no end of its
    // own.
    for (int i = 0;; i = (i + 1) % 3) {
        if (pw::Text* text = txtLoading.Get()) text->text = LoadingText(i + 1);
        co_await Yielders::Get(kTextStep);
    }
}

// "Loading." to "Loading...", in the current language.
std::string Panel_Loading::LoadingText(int dots) { return PanelText("loading", "Loading") + std::string(size_t(dots), '.'); }

bool Panel_Loading::ManagersReady() const {
    return DataManager::ins && CanvasManager::ins && FirebaseManager::ins && AOAManager::ins;
}

pw::Sequence Panel_Loading::ie_Loading() {
    co_await pw::WaitUntil([this] { return ManagersReady(); });

    _startCount = true;
    for (int k = 0; k < kFirstPhaseSteps; ++k) {
        SetFill(float(k) * kFirstPhaseStepFill);
        // The step time is read anew on every pass, so a switch to the fast step in Update speeds
        // up a phase already running.
        co_await pw::WaitForSeconds{_timeScale};
    }
    if (DataManager* data = Require<DataManager>()) data->LoadData();

    if (!pw::Services::Device().IsReachable()) {
        if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ShowPanel(PanelKind::Network);
        pw::Log::Info("[loading] no network: the loading waits for it behind the no-network notice");
        co_await pw::WaitUntil([] { return pw::Services::Device().IsReachable(); });
        // Back online: the notice goes by itself and the loading goes on.
        if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ClosePanelNetwork();
        pw::Log::Info("[loading] the network is back: the loading goes on");
    }

    // Cleared before the timer is set, so a timeout from an earlier opening does not end this
    // wait. The wait ends with the settings, the timeout or a missing manager, whichever is first.
    remoteTimedOut_ = false;
    Timer::Schedule(this, kRemoteWait, [this] { remoteTimedOut_ = true; });
    co_await pw::WaitUntil([this] {
        FirebaseManager* firebase = FirebaseManager::ins.Get();
        return remoteTimedOut_ || !firebase || firebase->_isRemoteDone;
    });
    // _countTime has been running since the first phase, so time spent there and on the network
    // already counts towards kAdWait.
    co_await pw::WaitUntil([this] {
        AOAManager* aoa = AOAManager::ins.Get();
        return _countTime >= kAdWait || !aoa || aoa->IsAdAvailable();
    });

    // Begun before the second phase, so the scene loads while the bar is moving.
    StartSceneLoad();
    for (int k = kSecondPhaseFrom; k <= kSecondPhaseTo; ++k) {
        // k is a percentage: 90 would fill 0.9 of the bar.
        SetFill(float(k) * 0.01f);
        co_await Yielders::Get(kSecondPhaseStep);
    }
    if (AOAManager* aoa = Require<AOAManager>()) aoa->ShowAdIfAvailable();
    co_await pw::WaitUntil([this] { return SceneLoaded(); });

    if (SwitchScene* curtain = SwitchScene::ins.Get())
        curtain->LoadScene([self = pw::Ref<Panel_Loading>(this)] {
            // The curtain calls back later, when this screen may be gone.
            if (self) self->HandOver();
        });
    else
        HandOver();
}

void Panel_Loading::StartSceneLoad() {
    pw::Runtime* rt = pw::Runtime::Current();
    sceneLoad_ = rt ? rt->LoadSceneAsync(kSceneName) : nullptr;
    sceneLoadStarted_ = true;
    if (!sceneLoad_) pw::Log::Error("[loading] The game scene could not be loaded; the home panel opens without it.");
}

// A load that could not start counts as finished; otherwise ie_Loading would wait for it forever.
bool Panel_Loading::SceneLoaded() const { return !sceneLoad_ || sceneLoad_->isDone; }

void Panel_Loading::HandOver() {
    // The key marks the first completed loading, so the event is logged once per store and not at
    // later starts.
    if (pw::PreferenceStore* store = pw::PreferenceStore::Instance(); store && !store->HasKey(kFirstLoadingKey)) {
        store->SetInt(kFirstLoadingKey, 1);
        if (FirebaseManager* firebase = FirebaseManager::ins.Get())
            firebase->LogEvent(FirebaseEventID::FIRST_LOADING_COMPLETE, "", 0);
    }
    // Home opens before this screen hides, so there is no gap between them.
    if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ShowPanel(PanelKind::Home);
    gameObject()->SetActive(false);
    isLoadingDone = true;
    if (AdsManager* ads = AdsManager::ins.Get()) ads->ShowMrec();
    pw::Log::Info("[loading] the home panel is open");
}
