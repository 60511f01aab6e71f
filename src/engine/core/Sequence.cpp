/*
 * Holds the suspension side of timed sequences: each awaiter records in the coroutine's promise
 * what it waits for, and the scheduler supplies the clocks and the links between sequences.
 * Sequence itself is the sole owner of its coroutine handle, and destroys it unless it was moved
 * away. Without a scheduler, time waits count from zero and waits on other sequences do not
 * suspend.
 */
#include "engine/core/Sequence.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/core/SequenceScheduler.h"

namespace pw {

// Swallowing the exception here keeps it from reaching whoever resumed the coroutine.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[sequence] a timed sequence failed and was ended: ") + e.what());
    } catch (...) {
        Log::Error("[sequence] a timed sequence failed and was ended");
    }
}

// Resets condition, so callers must set theirs afterwards.
void Sequence::promise_type::Wait(WaitKind k, double untilValue) {
    kind = k;
    until = untilValue;
    condition = nullptr;
    serial = scheduler ? scheduler->CurrentSerial() : 0;
    frame = scheduler ? scheduler->frame() : 0;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    // Stored as an absolute time: 1.5 seconds awaited at game time 10 gives 11.5.
    p.Wait(WaitKind::GameSeconds, (p.scheduler ? p.scheduler->gameTime() : 0.0) + double(seconds));
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.Wait(WaitKind::RealSeconds, (p.scheduler ? p.scheduler->realTime() : 0.0) + double(seconds));
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.Wait(WaitKind::Until);
    // A pointer, not a copy: an awaited temporary lives in the coroutine frame until it resumes.
    p.condition = &condition;
    p.conditionWanted = true;
}

void WaitWhile::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.Wait(WaitKind::Until);
    p.condition = &condition;
    p.conditionWanted = false;
}

bool SequenceAwaiter::await_ready() const noexcept { return !target.IsValid(); }

bool SequenceAwaiter::await_suspend(Sequence::Handle h) const {
    auto* s = h.promise().scheduler;
    if (!s || !s->IsRunning(target)) return false;
    s->WaitOn(h, target);
    return true;
}

bool NestedSequenceAwaiter::await_suspend(Sequence::Handle h) {
    auto* s = h.promise().scheduler;
    if (!s) return false;
    started = s->Start(std::move(child), s->OwnerOf(h.promise().slot));
    // The child may already have finished inside Start; returning false then resumes the parent at
    // once.
    if (!s->IsRunning(started)) return false;
    s->WaitOn(h, started);
    return true;
}

}  // namespace pw
