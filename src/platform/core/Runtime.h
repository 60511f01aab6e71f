#pragma once
// The runtime: owns every scene object, the scenes, the templates, the clocks and the
// subsystems, and runs the frame loop in its fixed order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/TagsAndLayers.h"
#include "platform/core/TemplateRegistry.h"

namespace pw {

class PhysicsWorld;
class TweenManager;
class AnimationSystem;
class AudioSystem;
class Input;
class UiSystem;

// What a window supplies: device input at the start of a frame and drawing near its end.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual void PollInput() = 0;
    virtual void Render() = 0;
};

// A scene load started in the background.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class Runtime {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameDelta = 1.0f / 3.0f;
    static constexpr int kDontDestroyScene = -1;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this run (the one created last and still alive).
    static Runtime* Current();

    // --- Objects ---
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void RequestDestroy(Object* object);
    void DestroyNow(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& go : objects_)
            if (go && go->IsAlive() && go->activeInHierarchy())
                if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const {
        for (auto& go : objects_)
            if (go && go->IsAlive() && go->activeInHierarchy()) go->GetComponents<T>(out);
    }
    size_t ObjectCount() const { return objects_.size() - deadObjects_; }

    // While a build scope is open, new components wait for it to close before they wake.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // --- Scenes ---
    void RegisterScene(std::string name, std::function<void(Runtime&)> build);
    // The switch happens at the end of the current frame. Unknown names log an error.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Loads over the next frames; activates once allowSceneActivation is true.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    const std::string& ActiveSceneName() const;
    int ActiveSceneIndex() const { return activeScene_; }

    TemplateRegistry& templates() { return templates_; }
    TagsAndLayers& tagsAndLayers() { return tagsAndLayers_; }
    SequenceScheduler& sequences() { return sequences_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    AnimationSystem& animation() { return *animation_; }
    AudioSystem& audio() { return *audio_; }
    Input& input() { return *input_; }
    UiSystem& ui() { return *ui_; }

    // --- Frame loop ---
    void Frame(double realDelta);
    void SetFrontEnd(FrontEnd* frontEnd) { frontEnd_ = frontEnd; }
    // Runs once at the end of every frame, after deferred destruction (the store commits here).
    void SetEndOfFrameHook(std::function<void()> hook) { endOfFrameHook_ = std::move(hook); }
    // Runs after the components' pause or quit hooks (the app flushes the store here).
    void SetPauseHook(std::function<void(bool paused)> hook) { pauseHook_ = std::move(hook); }
    void SetQuitHook(std::function<void()> hook) { quitHook_ = std::move(hook); }

    // --- Clocks ---
    double time() const { return gameTime_; }
    double realtimeSinceStartup() const { return realTime_; }
    float deltaTime() const { return inFixedStep_ ? kFixedStep : gameDelta_; }
    float unscaledDeltaTime() const { return realDelta_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    uint64_t frameCount() const { return frameCount_; }
    uint64_t physicsStepCount() const { return physicsSteps_; }

    // --- App events ---
    void Pause(bool paused);
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    bool paused() const { return paused_; }

    // Internal: components join and leave the hook lists through these.
    void OnComponentAttached(Component* component);
    void OnActiveChanged(GameObject* object);
    void OnEnabledChanged(Component* component);

private:
    friend class GameObject;
    void AdvanceClocks(double realDelta);
    void ReadInput();
    void RunPhysicsSteps();
    void RunUpdate();
    void UpdateTweensAndAnimation();
    void RunLateUpdate();
    void Render();
    void FlushDestroyed();
    void CompactLists();
    void FinishFrame();

    void StartPending();
    void Wake(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void Reconcile(Component* c, bool active);
    void PropagateActive(GameObject* object);
    void DestroyObjectTree(GameObject* object);
    void DestroyComponent(Component* c);
    void SwitchScene(int index);
    template <class Pred>
    void DestroyRoots(Pred&& which);
    void AdvanceAsyncLoad();
    template <class Fn>
    void ForEachBehaviour(Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t deadObjects_ = 0;
    std::vector<Component*> behaviours_;
    size_t deadBehaviours_ = 0;
    std::vector<Component*> pendingStart_, startScratch_;
    std::vector<Component*> pendingAwake_;
    std::vector<Object*> pendingDestroy_, destroyScratch_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    int buildDepth_ = 0;

    struct SceneEntry {
        std::string name;
        std::function<void(Runtime&)> build;
    };
    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::shared_ptr<AsyncOperation> asyncLoad_;
    int asyncScene_ = -1;

    TemplateRegistry templates_;
    TagsAndLayers tagsAndLayers_;
    SequenceScheduler sequences_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    FrontEnd* frontEnd_ = nullptr;
    std::function<void()> endOfFrameHook_;
    std::function<void(bool)> pauseHook_;
    std::function<void()> quitHook_;

    double gameTime_ = 0, realTime_ = 0, fixedAccumulator_ = 0;
    float gameDelta_ = 0, realDelta_ = 0, timeScale_ = 1;
    bool inFixedStep_ = false;
    uint64_t frameCount_ = 0, physicsSteps_ = 0;
    bool paused_ = false, quitRequested_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace pw
