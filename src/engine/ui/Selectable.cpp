/*
 * Works out whether a control can be used and which tint it shows, from its own switches, the
 * CanvasGroups above it and the flags UiSystem sets.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace pw {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (!group->interactable) return false;
        // This group has already been asked; the ones higher up no longer count.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return colors.disabledColor;
    if (pressed_) return colors.pressedColor;
    if (focused_) return colors.selectedColor;
    return colors.normalColor;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() { pressed_ = false; }

}  // namespace pw
