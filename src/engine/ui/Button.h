#pragma once
// A clickable control: onClick runs when a press is released over it, or when it has focus and
// Submit is pressed. A button that is not interactable still catches the pointer but never clicks.
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace pw {

class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData&) override;
    void OnSubmit() override;
    // Clicks as if pressed (no effect unless interactable).
    void Press();
};

}  // namespace pw
