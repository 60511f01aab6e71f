#pragma once
// Runs the timed sequences of the runtime: starts them, resumes each at its wait's point
// in the frame, and ends them without resuming when their owner stops them or dies.
#include <vector>

#include "engine/core/Sequence.h"

namespace pw {

class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence at once up to its first wait. A null owner means the runtime owns it.
    Coroutine Start(Sequence sequence, Component* owner);
    void Stop(Coroutine handle);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(Coroutine handle) const;
    size_t RunningCount() const { return slots_.size() - free_.size(); }

    // Clocks the waits compare against; the runtime sets them every frame.
    void SetClocks(double gameTime, double realTime, uint64_t frame) {
        gameTime_ = gameTime;
        realTime_ = realTime;
        frame_ = frame;
    }
    uint64_t frame() const { return frame_; }
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }

    void ResumePhysicsStepWaits() { ResumeWhere(WaitKind::PhysicsStep); }
    void ResumeFrameWaits() { ResumeWhere(WaitKind::Frame); }
    void ResumeEndOfFrameWaits() { ResumeWhere(WaitKind::EndOfFrame); }

    // Called by a sequence that waits on another one.
    void WaitOn(Sequence::Handle waiter, Coroutine target);
    Component* OwnerOf(uint32_t slot) const { return slots_[slot].owner; }
    uint64_t CurrentSerial() const { return serial_; }

private:
    struct Slot {
        Sequence::Handle handle = nullptr;
        Component* owner = nullptr;
        uint32_t generation = 0;
        uint32_t parent = kNone;  // the slot waiting on this one
        uint32_t parentGeneration = 0;
        bool running = false;
        bool stopRequested = false;
    };
    static constexpr uint32_t kNone = 0xffffffffu;

    bool Ready(const Sequence::promise_type& p, WaitKind phase) const;
    void ResumeWhere(WaitKind phase);
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    uint64_t serial_ = 1;
    double gameTime_ = 0;
    double realTime_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace pw
