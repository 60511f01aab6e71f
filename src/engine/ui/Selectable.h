#pragma once
// Base of the controls that keyboard and gamepad focus can reach (buttons, input fields): an
// interactable switch, a target graphic it tints by state, and the pressed/focused states the
// renderer shows.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"

namespace pw {

// Multipliers applied to the target graphic's colour in each state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerHandler {
public:
    bool interactable = true;
    // Off: the arrow keys, Tab and the d-pad never move the focus onto it (a button beside a
    // game those keys steer); the pointer still presses it.
    bool navigable = true;
    // The graphic tinted by state; Awake takes the Graphic on this object when it is not set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable, active and enabled, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    // Held by the pointer with the pointer still over it.
    bool pressed() const { return pressed_; }
    // Has keyboard/gamepad focus (the renderer draws its outline).
    bool focused() const { return focused_; }
    // The tint for the current state (disabled > pressed > focused > normal).
    Color CurrentTint() const;

    void Awake() override;
    void OnDisable() override;

    // Submit key on the focused control.
    virtual void OnSubmit() {}

protected:
    friend class UiSystem;
    bool pressed_ = false;
    bool focused_ = false;
};

}  // namespace pw
