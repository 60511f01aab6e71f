#include "engine/loop/FrameLoop.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace pw {

FrameLoop::FrameLoop()
    : physics_(std::make_unique<PhysicsWorld>()),
      tweens_(std::make_unique<TweenManager>()),
      animation_(std::make_unique<AnimationSystem>()),
      audio_(std::make_unique<AudioSystem>()),
      input_(std::make_unique<Input>()),
      ui_(std::make_unique<UiSystem>()) {}

FrameLoop::~FrameLoop() {
    // Objects go first, while the systems they unregister from still exist.
    TearDown();
    ui_.reset();
    input_.reset();
    audio_.reset();
    animation_.reset();
    tweens_.reset();
    physics_.reset();
}

void FrameLoop::Frame(double realDelta) {
    // A scene asked for before the first frame is in place for it, so that frame shows it.
    if (frameCount() == 0) SwitchToPendingScene();
    AdvanceClocks(realDelta);
    ReadInput();
    RunPhysicsSteps();
    RunUpdate();
    sequences().ResumeFrameWaits();
    UpdateTweensAndAnimation();
    RunLateUpdate();
    Render();
    sequences().ResumeEndOfFrameWaits();
    FlushDestroyed();
    EndFrame();
}

void FrameLoop::ReadInput() {
    Services::MainThread().Drain();  // service callbacks reach the game on the frame loop
    input_->BeginFrame();
    if (frontEnd_) frontEnd_->PollInput();
    ui_->RoutePointer(*input_);
}

void FrameLoop::RunPhysicsSteps() {
    fixedAccumulator_ += gameDelta();
    constexpr double kSlack = 1e-6;  // float sums of 1/60 must not lose a step
    while (fixedAccumulator_ + kSlack >= kFixedStep) {
        fixedAccumulator_ -= kFixedStep;
        BeginFixedStep();
        physics_->Simulate(kFixedStep);
        physics_->DispatchContacts();
        EndFixedStep();
    }
}

void FrameLoop::UpdateTweensAndAnimation() {
    tweens_->Update(gameDelta(), unscaledDeltaTime());
    animation_->Update(gameDelta(), unscaledDeltaTime());
    audio_->Update(unscaledDeltaTime());
}

void FrameLoop::Render() {
    if (frontEnd_) frontEnd_->Render();
}

void FrameLoop::EndFrame() {
    FinishFrame();
    if (endOfFrameHook_) endOfFrameHook_();
    ReleaseDestroyed();
}

}  // namespace pw
