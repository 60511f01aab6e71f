#pragma once
// The gesture layer: turns the primary pointer into touch, tap, drag-start, dragging and
// drag-finish events. One instance lives for the whole run (a later duplicate removes itself).
// While the popup flag holds, any gesture in progress is ended every frame.
#include <functional>

#include "core/SingletonComponent.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/core/Ref.h"

class HandleInput;

class InputManager : public SingletonComponent<InputManager> {
public:
    enum class InputState : int32_t { FREE = 0, TOUCHING = 1, DRAG = 2 };

    // The drag threshold when settings do not give one (screen pixels).
    static constexpr float kDefaultDragThreshold = 24.0f;

    pw::Ref<HandleInput> input;  // the handler in the scene
    InputState inputState = InputState::FREE;

    pw::Event<> OnStartDrag;
    pw::Event<pw::Vec3> OnTouch, OnTap, OnDragging, OnFinishDrag;

    float dragThreshold = kDefaultDragThreshold;
    float dragThresholdSqr = 0;
    pw::Vec3 touchPos{};

    // The popup flag: while it answers true, gestures are ended at once. Empty reads false.
    std::function<bool()> isShowPopup;

    // "input.drag_threshold_px" from the settings, else the default.
    static float ThresholdFromSettings();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static pw::Vec3 PointerPosition();
    void EndGesture(const pw::Vec3& pos);
    void TrackGesture(const pw::Vec3& pos);
};
