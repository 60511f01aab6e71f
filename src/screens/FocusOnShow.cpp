/*
 * Holds a focus request until it can be met: OnEnable raises pending_ and tries at once, and
 * Update retries until the target is interactable and uncovered.
 */
#include "screens/FocusOnShow.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void FocusOnShow::OnEnable() {
    pending_ = true;
    Update();
}

bool FocusOnShow::Uncovered() const {
    pw::UiSystem* ui = pw::UiSystem::Current();
    auto* rect = target->GetComponent<pw::RectTransform>();
    if (!ui || !rect) return false;
    pw::Graphic* hit = ui->Raycast(rect->screenRect().center());
    // A hit on a child, such as a button's label, counts as the target through its parent
    // Selectable.
    return hit && hit->gameObject()->GetComponentInParent<pw::Selectable>() == target.Get();
}

void FocusOnShow::Update() {
    pw::UiSystem* ui = pw::UiSystem::Current();
    if (!ui || !target || !target->IsInteractable()) return;
    pw::Selectable* current = ui->focused();
    const bool lost = !current || !current->IsInteractable();
    if (!pending_ && !(keepFocus && lost)) return;
    if (current != target.Get()) {
        if (!Uncovered()) return;
        ui->SetFocus(target.Get());
    }
    pending_ = false;
}
