#include "screens/FocusOnShow.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

void FocusOnShow::OnEnable() {
    if (pw::UiSystem* ui = pw::UiSystem::Current(); ui && target) ui->SetFocus(target.Get());
}

bool FocusOnShow::Uncovered() const {
    pw::UiSystem* ui = pw::UiSystem::Current();
    auto* rect = target->GetComponent<pw::RectTransform>();
    if (!ui || !rect) return false;
    pw::Graphic* hit = ui->Raycast(rect->screenRect().center());
    return hit && hit->gameObject()->GetComponentInParent<pw::Selectable>() == target.Get();
}

void FocusOnShow::Update() {
    pw::UiSystem* ui = pw::UiSystem::Current();
    if (!keepFocus || !ui || !target || !target->IsInteractable()) return;
    pw::Selectable* current = ui->focused();
    if (current && current->IsInteractable()) return;
    if (Uncovered()) ui->SetFocus(target.Get());
}
