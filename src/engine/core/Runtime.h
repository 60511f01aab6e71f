#pragma once
// The object world: owns every scene object and component with their lifecycle, the scenes,
// the templates, the timed sequences and the clocks. It runs no frame by itself: the frame loop
// (engine/loop/FrameLoop.h) drives its phases in the written order, with the systems between.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/core/TemplateRegistry.h"

namespace pw {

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
    virtual ~Runtime();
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
    // Update passes begun so far: a component switched on during pass n has its first Update in
    // pass n + 1, as one created then would.
    uint64_t updatePassCount() const { return updatePasses_; }

    // --- App events ---
    void Pause(bool paused);
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    bool paused() const { return paused_; }

    // Internal: components join and leave the hook lists through these.
    void OnComponentAttached(Component* component);
    void OnActiveChanged(GameObject* object);
    void OnEnabledChanged(Component* component);

protected:
    // --- Frame phases, in the order the frame loop calls them ---
    void AdvanceClocks(double realDelta);
    // Starts components waiting for their first frame, then calls every FixedUpdate with
    // deltaTime reading the fixed step.
    void BeginFixedStep();
    void EndFixedStep();
    void RunUpdate();
    void RunLateUpdate();
    // Deferred destruction of the frame.
    void FlushDestroyed();
    // The pending scene switch, destruction asked for by scene hooks.
    void FinishFrame();
    // The scene switch asked for, if any, at once.
    void SwitchToPendingScene();
    // Frees the memory of objects destroyed this frame (nothing may use them after this).
    void ReleaseDestroyed();
    float gameDelta() const { return gameDelta_; }
    // Destroys every object (their hooks run) and ends every sequence; the destructor does it
    // too, but a frame loop must do it while its systems still exist.
    void TearDown();

private:
    friend class GameObject;
    void CompactLists();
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
    // Calls fn on every running component whose hook (a Component::kNo... bit) is not unused.
    template <class Fn>
    void ForEachBehaviour(unsigned char hook, Fn&& fn);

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
    std::function<void(bool)> pauseHook_;
    std::function<void()> quitHook_;

    double gameTime_ = 0, realTime_ = 0;
    float gameDelta_ = 0, realDelta_ = 0, timeScale_ = 1;
    bool inFixedStep_ = false;
    uint64_t frameCount_ = 0, physicsSteps_ = 0, updatePasses_ = 0;
    bool paused_ = false, quitRequested_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace pw
