#pragma once
// The frame loop: the object world together with the systems it drives (physics, tweens,
// animation, audio, input, UI), run in one fixed order every frame. The app and the test world
// own one; scene builders and game code see it as the object world (Runtime).
#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/loop/FrontEnd.h"

namespace pw {

class PhysicsWorld;
class TweenManager;
class AnimationSystem;
class AudioSystem;
class Input;
class UiSystem;

class FrameLoop : public Runtime {
public:
    FrameLoop();
    ~FrameLoop() override;

    PhysicsWorld& physics() { return *physics_; }
    TweenManager& tweens() { return *tweens_; }
    AnimationSystem& animation() { return *animation_; }
    AudioSystem& audio() { return *audio_; }
    Input& input() { return *input_; }
    UiSystem& ui() { return *ui_; }

    // One frame: input, physics steps, Update, sequences, tweens and animation, LateUpdate,
    // render, end-of-frame waits, deferred destruction, scene switch, end-of-frame hook.
    void Frame(double realDelta);
    void SetFrontEnd(FrontEnd* frontEnd) { frontEnd_ = frontEnd; }
    // Runs once at the end of every frame, after deferred destruction (the store commits here).
    void SetEndOfFrameHook(std::function<void()> hook) { endOfFrameHook_ = std::move(hook); }

private:
    void ReadInput();
    void RunPhysicsSteps();
    void UpdateTweensAndAnimation();
    void Render();
    void EndFrame();

    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    FrontEnd* frontEnd_ = nullptr;
    std::function<void()> endOfFrameHook_;
    double fixedAccumulator_ = 0;
};

}  // namespace pw
