/*
 * Keeps started coroutines in a vector of slots and hands out handles made of a slot index and a
 * generation. A phase call walks the slots and resumes those whose wait is due, judged against the
 * clocks last given to SetClocks, so those must be set before the frame phase. A coroutine that
 * ends or is stopped goes through Finish, which destroys its frame, recycles the slot and may
 * resume the sequence waiting on it.
 */
#include "engine/core/SequenceScheduler.h"

namespace pw {

// Room for the sequences of a busy match, so starting one during play allocates nothing.
SequenceScheduler::SequenceScheduler() {
    slots_.reserve(512);
    free_.reserve(512);
}

SequenceScheduler::~SequenceScheduler() { StopAll(); }

Coroutine SequenceScheduler::Start(Sequence sequence, Component* owner) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.handle = h;
    slot.owner = owner;
    slot.parent = kNone;
    slot.running = false;
    slot.stopRequested = false;
    h.promise().scheduler = this;
    h.promise().slot = index;
    // Built before Resume, which may grow slots_ and leave the slot reference dangling. If the
    // sequence ends without waiting, Finish has already raised the generation and the returned
    // handle is stale.
    Coroutine handle{index, slot.generation};
    Resume(index);
    return handle;
}

// A handle {3, 0} fails once slot 3 is finished, because its generation is then 1, even if a new
// sequence occupies the slot. A sequence with a pending stop already counts as ended.
bool SequenceScheduler::IsRunning(Coroutine c) const {
    return c.IsValid() && c.slot < slots_.size() && slots_[c.slot].handle &&
           slots_[c.slot].generation == c.generation && !slots_[c.slot].stopRequested;
}

void SequenceScheduler::Stop(Coroutine c) {
    if (!IsRunning(c)) return;
    Slot& slot = slots_[c.slot];
    // A coroutine may stop itself, directly or through its owner. Its frame can't be destroyed
    // while it executes, so Resume finishes it afterwards.
    if (slot.running) {
        slot.stopRequested = true;  // ended once it next suspends
        return;
    }
    Finish(c.slot);
}

void SequenceScheduler::StopOwnedBy(const Component* owner) {
    // Runtime-owned sequences have a null owner, so without this check a null argument would stop
    // them all.
    if (!owner) return;
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].handle && slots_[i].owner == owner) Stop({i, slots_[i].generation});
}

void SequenceScheduler::StopAll() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].handle) Stop({i, slots_[i].generation});
}

// The target must name an existing slot, as the index isn't checked here. The generation stored
// beside the parent lets Finish notice that the waiter's slot has been reused.
void SequenceScheduler::WaitOn(Sequence::Handle waiter, Coroutine target) {
    auto& p = waiter.promise();
    p.Wait(WaitKind::Other);
    p.waitFor = target;
    Slot& child = slots_[target.slot];
    child.parent = p.slot;
    child.parentGeneration = slots_[p.slot].generation;
}

bool SequenceScheduler::Ready(const Sequence::promise_type& p, WaitKind phase) const {
    if (p.serial >= serial_) return false;  // suspended during this very phase
    if (phase != WaitKind::Frame) return p.kind == phase;
    // A sequence waiting on another has kind Other and falls to the default; only Finish of its
    // child resumes it.
    switch (p.kind) {
        case WaitKind::Frame: return p.frame < frame_;
        case WaitKind::GameSeconds: return gameTime_ >= p.until;
        case WaitKind::RealSeconds: return realTime_ >= p.until;
        case WaitKind::Until: return p.condition && bool((*p.condition)()) == p.conditionWanted;
        default: return false;
    }
}

void SequenceScheduler::ResumeWhere(WaitKind phase) {
    // Raised before the walk so that earlier waits qualify: after a step from 7 to 8, a wait
    // stamped 7 passes Ready and one stamped 8 is left for a later phase.
    ++serial_;
    // Slots appended by resumed sequences lie beyond this count and are not visited in this walk.
    const uint32_t count = uint32_t(slots_.size());
    for (uint32_t i = 0; i < count; ++i) {
        Slot& slot = slots_[i];
        if (!slot.handle || slot.running || slot.stopRequested) continue;
        if (Ready(slot.handle.promise(), phase)) Resume(i);
    }
}

void SequenceScheduler::Resume(uint32_t index) {
    slots_[index].running = true;
    slots_[index].handle.promise().kind = WaitKind::None;
    slots_[index].handle.resume();
    // The vector may have grown during the resume: index again.
    Slot& slot = slots_[index];
    slot.running = false;
    if (slot.stopRequested || slot.handle.done()) Finish(index);
}

void SequenceScheduler::Finish(uint32_t index) {
    Slot& slot = slots_[index];
    Sequence::Handle h = slot.handle;
    uint32_t parent = slot.parent;
    uint32_t parentGeneration = slot.parentGeneration;
    // Must be read before the flag is cleared and the frame destroyed.
    bool completed = !slot.stopRequested && h.done();
    slot.handle = nullptr;
    slot.owner = nullptr;
    slot.parent = kNone;
    slot.stopRequested = false;
    ++slot.generation;
    free_.push_back(index);
    h.destroy();
    // A sequence waiting on this one goes on at once when it ends; a stopped one leaves its
    // waiter to whoever stopped it (usually the same owner, which stops both).
    if (completed && parent != kNone && parent < slots_.size()) {
        Slot& p = slots_[parent];
        // Resumes the waiter only if it is the same sequence that registered and is still
        // suspended on that kind of wait.
        if (p.handle && p.generation == parentGeneration && !p.running && !p.stopRequested &&
            p.handle.promise().kind == WaitKind::Other)
            Resume(parent);
    }
}

}  // namespace pw
