/*
 * Sends pointer clicks and submits through Press, which raises onClick only while interactable.
 */
#include "engine/ui/Button.h"

namespace pw {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnSubmit() { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace pw
