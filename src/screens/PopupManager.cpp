/*
 * Decides which popup may open and where the backdrop sits. A popup asks through OderPopup and is
 * activated at once or queued while another shows; each close event then opens the next in the
 * queue. hasPopupShowing, which ChangeTransparentOrder updates as popups come and go, is what
 * chooses between the two.
 */
#include "screens/PopupManager.h"

#include <string>

#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace PopupSystem {

PopupManager* PopupManager::GetOrCreate() {
    if (!instance) LoadResource<PopupManager>(kResourceName);  // registers itself as it wakes
    return instance.Get();
}

pw::GameObject* PopupManager::InstantiateUnderParent(const pw::Template& prefab) {
    pw::Runtime* rt = pw::Runtime::Current();
    return rt->templates().Instantiate(prefab, parent.Get());
}

void PopupManager::Awake() {
    instance = this;
    // Registers under both names: popups reach it as the host, other code as the manager.
    host_ = this;
    if (pw::Image* image = transparent.Get()) transparentTrans = image->transform();
    // Remembered so that ResetOrder can undo a later SetSortingOrder.
    if (pw::Canvas* c = canvas.Get()) defaultSortingOrder = c->sortingOrder;
    // Subscribed at once rather than at the first frame: a manager made on first use may see
    // its first popup open and close before then.
    closeHandlerId_ = EvtPopupClose.Subscribe([this](BasePopup* p) { HandlePopupClose(p); });
}

void PopupManager::OnDestroy() { EvtPopupClose.Unsubscribe(closeHandlerId_); }

void PopupManager::OderPopup(BasePopup* popup) {
    if (!popup) return;
    if (!hasPopupShowing) {
        popup->ActivePopup();
        return;
    }
    // Hidden while it waits; HandlePopupClose activates it when its turn comes.
    popup->gameObject()->SetActive(false);
    popupQueue.push_back(popup);
}

void PopupManager::HandlePopupClose(BasePopup*) {
    // Opens one popup per close, the one that has waited longest; entries that no longer exist are
    // dropped on the way.
    while (!popupQueue.empty()) {
        BasePopup* next = popupQueue.front().Get();
        popupQueue.pop_front();
        if (!next) continue;  // removed while it waited
        next->gameObject()->SetActive(true);
        next->ActivePopup();
        return;
    }
}

void PopupManager::ShowBackdrop(bool visible) {
    if (pw::Transform* t = transparentTrans.Get()) t->gameObject()->SetActive(visible);
}

void PopupManager::ChangeTransparentOrder(pw::Transform* topPopupTransform, bool active) {
    pw::Transform* backdrop = transparentTrans.Get();
    if (active) {
        if (backdrop && topPopupTransform) {
            // Taken out first, so it lands directly under the popup wherever it was.
            backdrop->SetAsLastSibling();
            // With the backdrop at 0 and the popup at 2, moving the backdrop last shifts the popup
            // to 1; the backdrop then takes 1 and pushes the popup back to 2.
            backdrop->SetSiblingIndex(topPopupTransform->GetSiblingIndex());
        }
        ShowBackdrop(usingDefaultTransparent);
        hasPopupShowing = true;
        return;
    }
    pw::Transform* container = parent.Get();
    int children = container ? container->childCount() : 0;
    if (children < 2) {
        ShowBackdrop(false);
        hasPopupShowing = false;
    } else {
        // Second from the end: of 3 children the backdrop takes index 1, under the last one at 2.
        if (backdrop) backdrop->SetSiblingIndex(children - 2);
        hasPopupShowing = true;
    }
}

bool PopupManager::SequenceHidePopup() {
    if (popupStacks.empty()) {
        ShowBackdrop(false);
        hasPopupShowing = false;
        return false;
    }
    if (BasePopup* top = popupStacks.back().Get()) top->Hide();
    // Read after Hide, so it tells whether popups are still open.
    return !popupStacks.empty();
}

void PopupManager::CloseAllPopup() {
    // Walks a copy, from the top down, so that a popup leaving the stack as it hides does not
    // disturb the loop.
    BasePopup::Stack open = popupStacks;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (BasePopup* p = it->Get()) p->Hide();
    ShowBackdrop(false);
}

void PopupManager::SetSortingOrder(int order) {
    if (pw::Canvas* c = canvas.Get()) c->sortingOrder = order;
}

}  // namespace PopupSystem
