#pragma once
// Owns, pools and advances every tween, once a frame after the timed sequences. Tweens
// created or killed inside a tween's callback never disturb the pass in progress: new ones
// start next frame, ended ones are recycled after the pass.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace pw {

class TweenManager : public CurrentInstance<TweenManager> {
public:
    // Tweens made with the manager, path storage included, so a busy match creates none.
    static constexpr uint32_t kInitialPool = 128;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // dt follows the time scale; unscaledDt is real time, for tweens that ignore the scale.
    void Update(float dt, float unscaledDt);

    // A blank tween in the pool, already in the running list; its handle goes in `handle`.
    Tween& Create(TweenHandle& handle);
    // The live tween behind a handle, or null once it has ended.
    Tween* Find(uint32_t slot, uint64_t id);

    // Ends a tween's life: OnKill runs; with complete, the end value and OnComplete come first.
    void Kill(Tween& tween, bool complete = false);
    // Kills every tween bound to the target the same way; returns how many ended.
    int KillTweensOf(const Object* target, bool complete = false);
    void KillAll();
    int ActiveCount() const;

private:
    void Advance(Tween& tween, float dt);
    bool Started(Tween& tween, float& dt);
    void Finish(Tween& tween);
    void EndLife(Tween& tween);
    void Recycle();
    static bool Live(const Tween& tween, uint64_t id);

    std::deque<Tween> pool_;  // a deque, so a Tween& survives tweens created in callbacks
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_;
};

}  // namespace pw
