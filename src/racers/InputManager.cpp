/*
 * Polls the pointer each frame and runs a three-state gesture: a press leads from free to
 * touching, travel past the threshold makes it a drag, and a release or the popup flag ends it as
 * a finished drag or a tap. Movement is tracked before a new press is read, so travel is first
 * measured in the frame after the touch.
 */
#include "racers/InputManager.h"

#include "engine/Settings.h"
#include "engine/input/Input.h"

float InputManager::ThresholdFromSettings() {
    const pw::Settings* settings = pw::Settings::Current();
    return settings ? float(settings->GetDouble("input.drag_threshold_px", kDefaultDragThreshold, 0, 10000))
                    : kDefaultDragThreshold;
}

void InputManager::Awake() {
    if (instance && instance.Get() != this) {
        // The first one keeps working; this copy came with a later scene.
        if (pw::Runtime* runtime = pw::Runtime::Current()) runtime->DestroyNow(gameObject());
        return;
    }
    instance = this;
    if (pw::Runtime* runtime = pw::Runtime::Current()) runtime->DontDestroyOnLoad(gameObject());
    // Squared once so that tracking needs no square root: 24 pixels give 576, so a travel of (20,
    // 10) = 500 is still a touch and (20, 14) = 596 is a drag.
    dragThresholdSqr = dragThreshold * dragThreshold;
}

pw::Vec3 InputManager::PointerPosition() {
    const pw::Input* in = pw::Input::Current();
    if (!in) return {};
    pw::Vec2 p = in->pointerPosition();
    return {p.x, p.y, 0};
}

void InputManager::Update() {
    const pw::Input* in = pw::Input::Current();
    if (!in) return;
    const pw::Vec3 pos = PointerPosition();
    if (isShowPopup && isShowPopup())
        EndGesture(pos);
    else
        TrackGesture(pos);
    if (in->GetPointerDown()) {
        touchPos = pos;
        inputState = InputState::TOUCHING;
        OnTouch.Raise(pos);
    }
    // A press and release seen in the same frame still give a touch followed by a tap.
    if (in->GetPointerUp()) EndGesture(pos);
}

// Release, or the popup flag: a drag finishes, a touch counts as a tap.
void InputManager::EndGesture(const pw::Vec3& pos) {
    if (inputState == InputState::DRAG)
        OnFinishDrag.Raise(pos);
    else if (inputState == InputState::TOUCHING)
        OnTap.Raise(pos);
    // Reset after the events, so listeners still see the state that is ending; once free, further
    // calls raise nothing.
    inputState = InputState::FREE;
}

void InputManager::TrackGesture(const pw::Vec3& pos) {
    if (inputState == InputState::DRAG) {
        OnDragging.Raise(pos);
    } else if (inputState == InputState::TOUCHING) {
        pw::Vec3 d = pos - touchPos;
        if (d.x * d.x + d.y * d.y > dragThresholdSqr) {
            inputState = InputState::DRAG;
            // The crossing frame raises only the start; dragging events follow from the next
            // frame.
            OnStartDrag.Raise();
        }
    }
}

void InputManager::OnDestroy() {
    OnStartDrag.Clear();
    OnTouch.Clear();
    OnTap.Clear();
    OnDragging.Clear();
    OnFinishDrag.Clear();
}
