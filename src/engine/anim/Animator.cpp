/*
 * Each Advance tries the transitions, moves the current playhead and, in a cross-fade, the next
 * one, firing the clip events passed on the way, and then poses the bones at the resulting times.
 * Parameter values sit in values_, index for index with the controller's parameters, where the
 * setters write them and the transition conditions read them. Event handlers may call back into
 * the animator, so stateSerial_ and Dying tell the running step whether to stop. Without a
 * controller, Advance returns at once and the parameter setters do nothing.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace pw {

namespace {
// Guards a frame against a clip so short that a delta spans an absurd number of loops.
constexpr int64_t kMaxPassesPerFrame = 10000;

// A state without a clip counts as zero seconds long, so callers that divide by the length test it
// first.
float ClipLength(const AnimatorController::State& s) { return s.clip ? s.clip->length : 0.0f; }
}  // namespace

void Animator::Awake() {
    if (AnimationSystem* system = AnimationSystem::Current()) system->Add(this);
}

void Animator::OnDestroy() { receivers_.clear(); }

// Values, playheads and bone slots belong to the old controller, so they are dropped before the
// new one is read. A null controller leaves the state at -1, which keeps Advance idle. Registered
// event receivers are kept.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    current_ = {};
    next_ = {};
    pose_.Rebind(transform());
    if (!controller_) return;
    PrepareBones();
    for (const auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    // Unknown targets are reported here, up front; EvaluateTransitions later passes over them
    // silently.
    for (const auto& t : controller_->transitions)
        if (controller_->FindState(t.to) < 0) WarnOnce("transition target state", t.to);
    if (controller_->states.empty()) return;
    int first = controller_->defaultState.empty() ? 0 : controller_->FindState(controller_->defaultState);
    if (first < 0) {
        WarnOnce("default state", controller_->defaultState);
        first = 0;
    }
    Enter(first, 0);
}

// Only the bone lookup starts over; parameters, states and playheads carry on where they were.
void Animator::Rebind() {
    pose_.Rebind(transform());
    PrepareBones();
}

// The bones every clip poses are looked up now, so a clip played for the first time in a match
// finds them (its start and middle cover clips that pose some bones only part of the time).
void Animator::PrepareBones() {
    if (!controller_) return;
    for (const auto& state : controller_->states) {
        if (!state.clip || !state.clip->pose) continue;
        pose_.Prepare(state.clip->pose, 0.0f);
        pose_.Prepare(state.clip->pose, state.clip->length * 0.5f);
    }
}

// --- Parameters ---

Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType type) {
    // Reuses the const overload; casting const away is sound because this object is not const
    // here.
    return const_cast<Value*>(std::as_const(*this).FindValue(name, type));
}

// A parameter of another type counts as missing: SetInteger on a Float parameter warns and changes
// nothing.
const Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) return nullptr;
    int i = controller_->FindParameter(name);
    if (i < 0 || controller_->parameters[size_t(i)].type != type) {
        WarnOnce("parameter", name);
        return nullptr;
    }
    return &values_[size_t(i)];
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Int)) v->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Float)) v->f = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = FindValue(name, AnimatorParameterType::Bool)) v->b = value;
}
// A trigger is kept in the bool field and stays set until a transition that tests it starts,
// ResetTrigger clears it or a controller is set.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = FindValue(name, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = FindValue(name, AnimatorParameterType::Trigger)) v->b = false;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = FindValue(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = FindValue(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = FindValue(name, AnimatorParameterType::Bool);
    return v ? v->b : false;
}

void Animator::WarnOnce(std::string_view what, std::string_view name) const {
    // The kind is part of the key, so one name can be reported both as a parameter and as a state.
    std::string key = std::string(what) + ":" + std::string(name);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning("[anim] " + std::string(what) + " '" + std::string(name) + "' is not in the animator controller of '" +
                 std::string(this->name()) + "'; check the name against the controller");
}

// --- States ---

void Animator::Play(std::string_view stateName, float normalizedTime) {
    int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Log::Error("[anim] Play: no state named '" + std::string(stateName) + "' in the animator controller of '" +
                   std::string(name()) + "'; the animator keeps its current state");
        return;
    }
    // This also drops a running cross-fade, and naming the current state restarts it.
    Enter(state, normalizedTime);
}

// Turns the normalized time into clip seconds: 0.25 of a 2 s clip starts at 0.5 s. The playhead is
// fresh, so events exactly at that time still fire, and the new serial stops an event pass still
// running for the state being left.
void Animator::Enter(int state, float normalizedTime) {
    current_ = {state, double(normalizedTime) * ClipLength(controller_->states[size_t(state)]), true};
    next_ = {};
    ++stateSerial_;
}

// Not wrapped for loops: 3 s into a 2 s clip is 1.5. A state with no length counts as finished, so
// a transition waiting for its end can leave at once.
float Animator::NormalizedTime(const Playhead& p) const {
    float length = ClipLength(controller_->states[size_t(p.state)]);
    return length > 0 ? float(p.time / length) : 1.0f;
}

AnimatorStateInfo Animator::Info(const Playhead& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) return info;
    const auto& s = controller_->states[size_t(p.state)];
    info.name = s.name;
    info.normalizedTime = NormalizedTime(p);
    // A 3 s clip at speed 2 reports 1.5 s; at zero or negative speed the plain clip length stands
    // in, which avoids the division.
    info.length = s.speed > 0 ? ClipLength(s) / s.speed : ClipLength(s);
    info.loop = s.clip && s.clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return Info(current_); }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const { return Info(next_); }

// --- Transitions ---

void Animator::EvaluateTransitions() {
    if (next_.state >= 0) return;  // a cross-fade runs to its end
    const std::string& currentName = controller_->states[size_t(current_.state)].name;
    // Any-state transitions are tried first, then those of the current state, each in the
    // controller's order; the first that holds wins and ends the search.
    for (bool anyState : {true, false}) {
        for (const auto& t : controller_->transitions) {
            if (t.from.empty() != anyState || (!anyState && t.from != currentName)) continue;
            int target = controller_->FindState(t.to);
            // Without the self check, an any-state transition whose condition stays true would
            // restart its own target again and again. A transition that names its source state may
            // still lead back to it.
            if (target < 0 || (anyState && target == current_.state && !t.canTransitionToSelf)) continue;
            if (!ConditionsHold(t, current_)) continue;
            ConsumeTriggers(t);
            StartTransition(t, target);
            return;
        }
    }
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t, const Playhead& from) const {
    // A transition without conditions waits for the end of its state, as if it had an exit time.
    bool exitTime = t.hasExitTime || t.conditions.empty();
    // The time grows across loops, so an exit time of 0.75 in a 1 s looping clip holds from 0.75 s
    // on, also at 1.6 s, and not just near the end of each loop.
    if (exitTime && NormalizedTime(from) < (t.hasExitTime ? t.exitTime : 1.0f)) return false;
    for (const auto& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        // A condition on an unknown parameter blocks the whole transition.
        if (i < 0) return false;
        const Value& v = values_[size_t(i)];
        AnimatorParameterType type = controller_->parameters[size_t(i)].type;
        float number = type == AnimatorParameterType::Int ? float(v.i) : v.f;
        bool flag = (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) ? v.b : number != 0;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = flag; break;
            case AnimatorConditionMode::IfNot: holds = !flag; break;
            case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
            case AnimatorConditionMode::Less: holds = number < c.threshold; break;
            case AnimatorConditionMode::Equals:
                // Integers are compared as integers, with the threshold rounded: 2.6 matches 3.
                // Floats must match exactly.
                holds = type == AnimatorParameterType::Int ? v.i == int(std::lround(c.threshold)) : number == c.threshold;
                break;
            case AnimatorConditionMode::NotEquals:
                holds = type == AnimatorParameterType::Int ? v.i != int(std::lround(c.threshold)) : number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Runs before the transition starts, so one SetTrigger is not still there to start another on a
// later frame.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (i >= 0 && controller_->parameters[size_t(i)].type == AnimatorParameterType::Trigger) values_[size_t(i)].b = false;
    }
}

void Animator::StartTransition(const AnimatorController::Transition& t, int target) {
    // Switching at once here also means a cross-fade always has a duration above zero, which
    // PoseModel divides by.
    if (t.duration <= 0) {
        Enter(target, 0);
        return;
    }
    // The old state stays current and keeps playing during the fade, so the serial is left alone
    // until the fade ends.
    next_ = {target, 0, true};
    blendElapsed_ = 0;
    blendDuration_ = t.duration;
}

// --- Time, events, pose ---

bool Animator::Dying() const {
    if (!IsAlive() || IsDestroyRequested() || !isActiveAndEnabled()) return true;
    // A destroy request on an ancestor takes this model with it, so the whole parent chain is
    // checked.
    for (Transform* t = transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyRequested()) return true;
    return false;
}

void Animator::Advance(float dt) {
    if (!controller_ || current_.state < 0 || Dying()) return;
    // Time never runs backwards: a negative speed holds the playheads still.
    dt = std::max(0.0f, dt * speed);
    EvaluateTransitions();
    // Read after the transitions, so that an immediate switch made there is not mistaken for a
    // jump by an event handler.
    uint32_t serial = stateSerial_;
    if (!AdvancePlayhead(current_, dt)) return;
    if (next_.state >= 0 && serial == stateSerial_) {
        if (!AdvancePlayhead(next_, dt)) return;
        blendElapsed_ += dt;
        if (serial == stateSerial_ && blendElapsed_ >= blendDuration_) {
            // The new state keeps the time it gathered while fading in: after a 0.3 s fade at
            // speed 1 it goes on from about 0.3 s, not from zero, and its early events do not fire
            // twice.
            current_ = next_;
            next_ = {};
            ++stateSerial_;
        }
    }
    if (poseOnlyDrawn && !RenderWorld::Current().drawn) return;
    PoseModel();
}

// Fires each event once per pass through its time, loops included. False when a handler
// destroyed or deactivated the model, or jumped to another state.
bool Animator::AdvancePlayhead(Playhead& p, float dt) {
    const auto& state = controller_->states[size_t(p.state)];
    // Start and end are copied to locals because p is current_ or next_, which a handler's jump
    // overwrites.
    double from = p.time;
    bool inclusive = p.fresh;
    p.fresh = false;
    p.time += double(dt) * std::max(0.0f, state.speed);
    if (!state.clip || state.clip->events.empty()) return true;
    uint32_t serial = stateSerial_;
    double to = p.time;
    const AnimationClip& clip = *state.clip;
    double length = clip.length;
    // The step covers times after from up to and including to; a fresh playhead includes from as
    // well. An event at 0 thus fires on the step from 0 to 0.1 and not again on the next.
    auto due = [&](double at) { return (inclusive ? at >= from : at > from) && at <= to; };
    auto fire = [&](const AnimationEvent& e) {
        if (!Dispatch(e)) return false;
        return serial == stateSerial_;
    };
    if (!clip.loop || length <= 0) {
        for (size_t i = 0; i < clip.events.size(); ++i) {
            const AnimationEvent& e = clip.events[i];
            // Time runs on past the end of a clip that does not loop, so events placed beyond its
            // length are left out. After a jump the result is still true; it is false only when
            // the model is dying.
            if (e.time <= std::max(length, 0.0) && due(e.time) && !fire(e)) return !Dying();
        }
        return true;
    }
    // With a 2 s clip and a step from 1.5 to 4.5, passes 0 to 2 are visited; an event at 0.5 falls
    // at 0.5, 2.5 and 4.5, and the last two fire.
    int64_t firstPass = int64_t(std::floor(from / length)), lastPass = int64_t(std::floor(to / length));
    // Past the limit the oldest passes are dropped and the latest kept.
    firstPass = std::max(firstPass, lastPass - kMaxPassesPerFrame);
    for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t i = 0; i < clip.events.size(); ++i) {
            const AnimationEvent& e = clip.events[i];
            if (e.time > length) continue;
            if (due(double(pass) * length + e.time) && !fire(e)) return !Dying();
        }
    }
    return true;
}

// False when the handler destroyed or deactivated the model.
bool Animator::Dispatch(const AnimationEvent& e) {
    bool received = false;
    for (size_t i = 0; i < receivers_.size(); ++i) {
        // A receiver whose owner is gone is skipped and does not count, so the event may still be
        // reported as having no receiver.
        if (receivers_[i].functionName != e.functionName || !receivers_[i].owner) continue;
        received = true;
        // The list may grow or be cleared while it runs.
        const std::shared_ptr<const EventMethod> method = receivers_[i].method;
        (*method)(e);
        if (Dying()) return false;
    }
    if (!received)
        Log::Warning("[anim] clip event '" + e.functionName + "' on '" + std::string(name()) +
                     "' has no receiver; register a method for it with RegisterEvent");
    return true;
}

void Animator::RegisterEvent(std::string functionName, Component* owner, EventMethod method) {
    if (!method) return;
    // Without an owner, the method lives as long as this animator. Registering a name again adds a
    // receiver, and they run in the order they were added.
    receivers_.push_back({std::move(functionName), owner ? Ref<Component>(owner) : Ref<Component>(this),
                          std::make_shared<const EventMethod>(std::move(method))});
}

void Animator::RegisterEvent(std::string functionName, Component* owner, std::function<void()> method) {
    if (!method) return;
    RegisterEvent(std::move(functionName), owner, EventMethod([m = std::move(method)](const AnimationEvent&) { m(); }));
}

void Animator::PoseModel() {
    const auto& cur = controller_->states[size_t(current_.state)];
    const AnimatorController::State* nxt = next_.state >= 0 ? &controller_->states[size_t(next_.state)] : nullptr;
    bool anyPose = (cur.clip && cur.clip->pose) || (nxt && nxt->clip && nxt->clip->pose);
    // With no pose to play, Begin and Apply are skipped too, so the bones stay as they were last
    // set.
    if (!anyPose) return;
    auto sample = [](const AnimationClip& clip, double time) {
        if (clip.length <= 0) return 0.0f;
        // At 4.5 s a looping 2 s clip is sampled at 0.5 s, while one that does not loop holds its
        // end at 2 s.
        return float(clip.loop ? std::fmod(time, double(clip.length)) : std::min(time, double(clip.length)));
    };
    pose_.Begin();
    if (cur.clip && cur.clip->pose) cur.clip->pose(sample(*cur.clip, current_.time), pose_);
    if (nxt && nxt->clip && nxt->clip->pose) {
        // Set after the current clip has written at full weight, so the next clip blends over it:
        // 0.1 s into a 0.4 s fade it counts for a quarter.
        pose_.SetWeight(std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f));
        nxt->clip->pose(sample(*nxt->clip, next_.time), pose_);
    }
    pose_.Apply();
}

}  // namespace pw
