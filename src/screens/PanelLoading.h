#pragma once
// The loading screen of the app start: an animated "Loading." text and a progress bar while
// the app gets ready (managers, saved progress, a connection, remote settings for up to 5 s and
// an app-open ad for up to 10 s), then "Main" loads behind it and the home panel takes over
// behind the fade curtain. It runs once per app run.
#include <memory>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pw {
struct AsyncOperation;
}

class PanelLoading : public SingletonComponent<PanelLoading> {
public:
    static constexpr float kEnabledStep = 0.05f;  // first phase's step interval when enabled
    static constexpr float kFastStep = 0.02f;     // ... once the ad and remote values are in
    static constexpr int kFirstPhaseSteps = 190;  // fill k × 0.005 for k = 0 … 189
    static constexpr float kFirstPhaseStepFill = 0.005f;
    static constexpr int kSecondPhaseFrom = 95, kSecondPhaseTo = 100;  // fill k × 0.01
    static constexpr float kSecondPhaseStep = 0.02f;
    static constexpr float kRemoteWait = 5.0f;
    static constexpr float kAdWait = 10.0f;
    static constexpr float kTextStep = 0.5f;
    static constexpr const char* kSceneName = "Main";

    pw::Ref<pw::Text> txtLoading;
    pw::Ref<pw::Image> imgFill;
    bool isLoadingDone = false;
    bool aoaDone = false;
    bool startCount = false;
    float countTime_ = 0;
    float timeScale_ = 0.035f;

    PanelLoading() { isDontDestroy = true; }

    void OnEnable() override;
    void Update() override;
    void OpenLoading();

    float fill() const { return imgFill ? imgFill->fillAmount : 0.0f; }
    // The background load of the game scene has been asked for.
    bool sceneLoadStarted() const { return sceneLoadStarted_; }

    // "Loading" in the current language, then `dots` dots.
    static std::string LoadingText(int dots);

private:
    pw::Sequence TextLoadingSequence();
    pw::Sequence LoadingSequence();
    bool ManagersReady() const;
    void SetFill(float amount);
    void StartSceneLoad();
    bool SceneLoaded() const;
    void HandOver();

    std::shared_ptr<pw::AsyncOperation> sceneLoad_;
    bool remoteTimedOut_ = false;
    bool sceneLoadStarted_ = false;
};
