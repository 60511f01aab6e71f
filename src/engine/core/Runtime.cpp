/*
 * Runs the lifecycle of objects and components: attach, wake, enable, start, per-frame hooks,
 * disable, destroy. Reconcile compares a component's flags with its object's activity and calls
 * the hooks still owed; StartPending later gives it Start, after which ForEachBehaviour includes
 * it. Destruction runs hooks, marks the object dead and moves its memory to graveyard_, where
 * pointers held further up the call stack stay usable until ReleaseDestroyed. The object and
 * behaviour lists keep null slots meanwhile, which CompactLists removes later. A scene switch
 * destroys the old roots and builds the new scene inside one build scope.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/Log.h"

namespace pw {
namespace {
Runtime* gCurrent = nullptr;
}

Runtime* Runtime::Current() { return gCurrent; }

Runtime::Runtime() : templates_(*this), previous_(gCurrent) {
    gCurrent = this;
    behaviours_.reserve(1024);
    objects_.reserve(1024);
    // Lists that fill and empty during play keep room, so enabling and destroying objects in a
    // frame allocates nothing.
    for (auto* list : {&pendingStart_, &startScratch_, &pendingAwake_}) list->reserve(256);
    for (auto* list : {&pendingDestroy_, &destroyScratch_}) list->reserve(256);
    graveyard_.reserve(256);
}

Runtime::~Runtime() {
    TearDown();
    gCurrent = previous_;
}

// Hooks run while sequences and memory still exist; only then are the sequences ended and the
// objects freed.
void Runtime::TearDown() {
    // The way a quitting app goes: every object goes, its hooks run.
    DestroyRoots([](const GameObject&) { return true; });
    sequences_.StopAll();
    graveyard_.clear();
    objects_.clear();
}

// ---------------------------------------------------------------- frame phases

void Runtime::AdvanceClocks(double realDelta) {
    ++frameCount_;
    realDelta_ = float(std::max(0.0, realDelta));
    realTime_ += realDelta_;
    // A paused app (behind a full-screen ad, or sent to the background) does not play on: game
    // time stands still while real time, and what counts it, goes on.
    gameDelta_ = paused_ ? 0.0f : std::min(realDelta_, kMaxFrameDelta) * timeScale_;
    // The cap applies before the scale: a 0.5 s frame at time scale 2 adds 1/3 * 2, about 0.67 s,
    // here, while realTime_ gains the full 0.5 s.
    gameTime_ += gameDelta_;
    sequences_.SetClocks(gameTime_, realTime_, frameCount_);
}

void Runtime::BeginFixedStep() {
    ++physicsSteps_;
    // Runs before inFixedStep_ is set, so a Start called here reads the frame's delta from
    // deltaTime(), while FixedUpdate reads kFixedStep.
    StartPending();
    inFixedStep_ = true;
    ForEachBehaviour(Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}

void Runtime::EndFixedStep() {
    // Cleared before the waits are resumed, so code run by that call reads the frame's delta
    // again.
    inFixedStep_ = false;
    sequences_.ResumePhysicsStepWaits();
}

void Runtime::RunUpdate() {
    ++updatePasses_;
    StartPending();
    ForEachBehaviour(Component::kNoUpdate, [](Component* c) { c->Update(); });
}

void Runtime::RunLateUpdate() {
    ForEachBehaviour(Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
}

template <class Fn>
void Runtime::ForEachBehaviour(unsigned char hook, Fn&& fn) {
    // Components added during the pass join at the next hook boundary.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index each time, because a hook that adds a component can reallocate the list.
        // One destroyed during the pass leaves null here instead of shifting its neighbours, so no
        // component is skipped or called twice.
        Component* c = behaviours_[i];
        if (c && !(c->unusedHooks_ & hook) && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy()) fn(c);
    }
}

void Runtime::StartPending() {
    if (pendingStart_.empty()) return;
    // Components enabled by a Start go into the emptied pendingStart_ and wait for the next call,
    // so the list being walked does not change.
    startScratch_.swap(pendingStart_);
    for (Component* c : startScratch_) {
        // DestroyComponent clears pendingStart_ but not this scratch list, so the dead are
        // filtered here. A component switched off and on before its Start is queued twice;
        // started_ drops the second entry.
        if (!c || !c->IsAlive() || c->started_) continue;
        // A component switched off since it was enabled says so itself, without a walk up its parents.
        if (!c->enabledCalled_ || !c->isActiveAndEnabled()) {
            pendingStart_.push_back(c);  // starts when first enabled
            continue;
        }
        // Set before the hook, so a Start that switches its component off and on does not queue it
        // again.
        c->started_ = true;
        c->Start();
    }
    startScratch_.clear();
}

// When a background load and a LoadScene request fall due in the same frame, both switches run and
// the LoadScene one, coming second, is what remains.
void Runtime::FinishFrame() {
    if (asyncLoad_) AdvanceAsyncLoad();
    SwitchToPendingScene();
    FlushDestroyed();  // scene hooks may have asked for more
}

void Runtime::SwitchToPendingScene() {
    if (pendingScene_ < 0) return;
    const int scene = pendingScene_;
    // Cleared before the switch, so a LoadScene call made by a hook during it is kept for the next
    // check instead of being wiped.
    pendingScene_ = -1;
    SwitchScene(scene);
}

void Runtime::ReleaseDestroyed() { graveyard_.clear(); }

// ---------------------------------------------------------------- objects

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* go = owned.get();
    // Before the first scene switch activeScene_ is -1, equal to kDontDestroyScene, so root
    // objects created that early survive later switches.
    go->scene_ = activeScene_;
    go->slot_ = int(objects_.size());
    objects_.push_back(std::move(owned));
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

// On an inactive object nothing is called now; PropagateActive wakes the component once the object
// becomes active.
void Runtime::OnComponentAttached(Component* c) {
    c->slot_ = int(behaviours_.size());
    behaviours_.push_back(c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->gameObject_->activeInHierarchy()) Reconcile(c, true);
}

void Runtime::EndBuild() {
    // Only the outermost scope wakes anything: closing a nested one takes the depth from 2 to 1
    // and returns.
    if (buildDepth_ > 0 && --buildDepth_ > 0) return;
    // Wake in the order the components were added; waking may start new builds.
    std::vector<Component*> batch;
    batch.swap(pendingAwake_);
    for (Component* c : batch)
        if (c->IsAlive() && c->gameObject_->activeInHierarchy()) Reconcile(c, true);
}

void Runtime::Wake(Component* c) {
    // Flags are set before their hooks here and in EnableComponent, so a hook that leads back into
    // Reconcile does not trigger itself again.
    c->awoken_ = true;
    c->gameObject_->everActive_ = true;
    c->Awake();
}

void Runtime::EnableComponent(Component* c) {
    c->enabledCalled_ = true;
    c->OnEnable();
    if (!c->started_) pendingStart_.push_back(c);
}

void Runtime::DisableComponent(Component* c) {
    c->enabledCalled_ = false;
    c->OnDisable();
}

// Can be called repeatedly: awoken_ and enabledCalled_ record which hooks have run, so Awake comes
// once and OnEnable and OnDisable alternate.
void Runtime::Reconcile(Component* c, bool active) {
    if (!c->IsAlive()) return;
    if (active) {
        if (!c->awoken_) Wake(c);
        // Awake may have destroyed the component, disabled it or switched its object off, so these
        // are checked again before OnEnable.
        if (!c->IsAlive()) return;
        if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) EnableComponent(c);
        else if (!c->enabled_ && c->enabledCalled_) DisableComponent(c);
    } else {
        if (c->enabledCalled_) DisableComponent(c);
        // Switching the object off ends the component's sequences; clearing enabled_ on an active
        // object takes the branch above and leaves them running.
        sequences_.StopOwnedBy(c);
    }
}

void Runtime::OnEnabledChanged(Component* c) {
    if (!c->gameObject_->activeInHierarchy()) return;
    // Still waiting for its build scope to close; EndBuild will read enabled_ then, so waking now
    // would be too early.
    if (std::find(pendingAwake_.begin(), pendingAwake_.end(), c) != pendingAwake_.end()) return;
    Reconcile(c, true);
}

void Runtime::OnActiveChanged(GameObject* object) { PropagateActive(object); }

void Runtime::PropagateActive(GameObject* go) {
    if (!go->IsAlive()) return;
    bool active = go->activeInHierarchy();
    if (active) go->everActive_ = true;
    auto& comps = go->components_;
    // By index with a fresh size each time, because hooks may add components and reallocate the
    // list.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (active && buildDepth_ > 0 && !c->awoken_) continue;  // wakes when the build closes
        Reconcile(c, active);
    }
    // Copy: hooks may re-parent children.
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (child->activeSelf()) PropagateActive(child);
    }
}

void Runtime::RequestDestroy(Object* object) {
    if (!object->IsAlive() || object->destroyRequested_) return;
    // Makes repeated requests harmless: the object is queued once and stays alive until
    // FlushDestroyed reaches it.
    object->destroyRequested_ = true;
    pendingDestroy_.push_back(object);
}

void Runtime::DestroyNow(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        Transform* parent = go->transform()->parent();
        DestroyObjectTree(go);
        // Unlinked only after the tree's teardown, so the object's own hooks can still reach its
        // parent. Using go here relies on graveyard_ holding its memory.
        if (parent) {
            auto& siblings = parent->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform()), siblings.end());
            go->transform()->parent_ = nullptr;
        }
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("[scene] a transform cannot be destroyed on its own; destroy its object instead");
            return;
        }
        DestroyComponent(c);
    }
}

// OnDisable and OnDestroy run before MarkDead, so every Ref to the component still resolves inside
// them. A component that never woke gets no OnDestroy.
void Runtime::DestroyComponent(Component* c) {
    if (!c->IsAlive()) return;
    if (c->enabledCalled_) DisableComponent(c);
    if (c->awoken_) c->OnDestroy();
    sequences_.StopOwnedBy(c);
    c->MarkDead();
    std::erase(pendingStart_, c);
    std::erase(pendingAwake_, c);
    if (c->slot_ >= 0) {
        behaviours_[size_t(c->slot_)] = nullptr;
        ++deadBehaviours_;
    }
    auto& comps = c->gameObject_->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            // Ownership moves instead of ending, because the component may be the very one whose
            // hook is running.
            graveyard_.push_back(std::move(*it));
            comps.erase(it);
            break;
        }
}

void Runtime::DestroyObjectTree(GameObject* go) {
    go->destroyRequested_ = true;
    // Hooks first, while the whole tree is still in place.
    for (size_t i = 0; i < go->components_.size();) {
        Component* c = go->components_[i].get();
        DestroyComponent(c);  // removes it from the list
        // Removal shifts the next component into index i, so i stays: with A and B, A goes and B
        // is then at 0. It advances only past an entry that was left in place.
        if (i < go->components_.size() && go->components_[i].get() == c) ++i;
    }
    Transform* t = go->transform();
    // Children go last to first. Each is detached before its own teardown, so its hooks see no
    // parent, and the shrinking list ends the loop.
    while (t->childCount() > 0) {
        Transform* child = t->children_.back();
        t->children_.pop_back();
        child->parent_ = nullptr;
        if (child->gameObject()->IsAlive()) DestroyObjectTree(child->gameObject());
    }
    t->MarkDead();
    go->MarkDead();
    // The emptied slot stays in objects_ so other indexes hold; deadObjects_ keeps ObjectCount
    // right until compaction.
    if (go->slot_ >= 0 && objects_[size_t(go->slot_)].get() == go) {
        graveyard_.push_back(std::move(objects_[size_t(go->slot_)]));
        ++deadObjects_;
    }
}

void Runtime::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        // Requests made by hooks land in the other list, and the outer loop repeats until a round
        // adds none.
        destroyScratch_.swap(pendingDestroy_);
        for (Object* o : destroyScratch_)
            DestroyNow(o);  // already-dead entries are skipped; their memory lives until the frame ends
        destroyScratch_.clear();
    }
    CompactLists();
}

// Keeps the order, and so the order of hook calls, while renewing each slot_: A, null, B becomes
// A, B and B's slot goes from 2 to 1. Must not run inside a pass that walks these lists by index.
void Runtime::CompactLists() {
    if (deadBehaviours_ > 0) {
        size_t out = 0;
        for (Component* c : behaviours_)
            if (c) {
                c->slot_ = int(out);
                behaviours_[out++] = c;
            }
        behaviours_.resize(out);
        deadBehaviours_ = 0;
    }
    if (deadObjects_ > 0) {
        size_t out = 0;
        for (auto& go : objects_)
            if (go) {
                go->slot_ = int(out);
                objects_[out++] = std::move(go);
            }
        objects_.resize(out);
        deadObjects_ = 0;
    }
}

template <class Pred>
void Runtime::DestroyRoots(Pred&& which) {
    // By index: teardown hooks may create objects and grow the list.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && go->IsAlive() && !go->transform()->parent() && which(*go)) DestroyNow(go);
    }
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // The whole tree is kept, since SwitchScene tests roots only.
    Transform* root = object->transform()->root();
    root->gameObject()->scene_ = kDontDestroyScene;
}

// Searches in creation order, so the oldest active object wins among equal names.
GameObject* Runtime::Find(std::string_view name) const {
    for (auto& go : objects_)
        if (go && go->IsAlive() && go->activeInHierarchy() && go->name == name) return go.get();
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(std::string name, std::function<void(Runtime&)> build) {
    scenes_.push_back({std::move(name), std::move(build)});
}

bool Runtime::LoadScene(std::string_view name) {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return LoadScene(int(i));
    Log::Error("[scene] unknown scene '" + std::string(name) + "'; nothing loaded");
    return false;
}

bool Runtime::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(scenes_.size())) {
        Log::Error("[scene] no scene at build index " + std::to_string(buildIndex) + "; nothing loaded");
        return false;
    }
    // Only recorded here; a later call in the same frame replaces it.
    pendingScene_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(std::string_view name) {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            asyncLoad_ = std::make_shared<AsyncOperation>();
            asyncScene_ = int(i);
            return asyncLoad_;
        }
    Log::Error("[scene] unknown scene '" + std::string(name) + "'; nothing loaded");
    return nullptr;
}

const std::string& Runtime::ActiveSceneName() const {
    static const std::string none;
    return activeScene_ >= 0 && activeScene_ < int(scenes_.size()) ? scenes_[size_t(activeScene_)].name : none;
}

void Runtime::AdvanceAsyncLoad() {
    // A background load shows progress for a few frames, then waits for permission.
    AsyncOperation& op = *asyncLoad_;
    // Progress reads 0.3, 0.6 and 0.9 over three calls, so the third is the earliest that can
    // switch; it then holds at 0.9 until activation is allowed.
    op.progress = std::min(0.9f, op.progress + 0.3f);
    if (op.progress < 0.9f || !op.allowSceneActivation) return;
    int scene = asyncScene_;
    // Keeps the operation alive past the reset, which comes before the switch so that scene code
    // can begin another load. isDone turns true only once the new scene is built.
    auto finished = asyncLoad_;
    asyncLoad_.reset();
    SwitchScene(scene);
    finished->progress = 1.0f;
    finished->isDone = true;
}

void Runtime::SwitchScene(int index) {
    DestroyRoots([](const GameObject& go) { return go.scene_ != kDontDestroyScene; });
    CompactLists();
    // Set after the old objects' hooks, which still see the old scene, and before the build, so
    // CreateObject stamps new objects with the new index.
    activeScene_ = index;
    BeginBuild();
    if (scenes_[size_t(index)].build) scenes_[size_t(index)].build(*this);
    EndBuild();
}

// ---------------------------------------------------------------- app events

void Runtime::Pause(bool paused) {
    paused_ = paused;
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_[i]; c && c->awoken_ && c->gameObject_->activeInHierarchy()) c->OnApplicationPause(paused);
    if (pauseHook_) pauseHook_(paused);
}

void Runtime::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = behaviours_[i]; c && c->awoken_ && c->gameObject_->activeInHierarchy()) c->OnApplicationQuit();
    if (quitHook_) quitHook_();
}

}  // namespace pw
