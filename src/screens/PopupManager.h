#pragma once
// The popup layer's single manager, alive for the whole run: the canvas the popups draw on,
// their container, the dimming backdrop kept right behind the topmost popup, the stack of open
// popups, the queue of popups waiting to open, and the open and close events.
#include <deque>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "screens/BasePopup.h"
#include "screens/PopupHost.h"

namespace pw {
class Canvas;
class Image;
struct Template;
}  // namespace pw

namespace PopupSystem {

using PopupEvent = pw::Event<BasePopup*>;

// A popup template and the popup kind its copies carry.
struct PopupTemplate {
    const pw::Template* prefab = nullptr;
    std::type_index kind = typeid(BasePopup);
    template <class T>
    static PopupTemplate Of(const pw::Template* prefab) {
        return {prefab, typeid(T)};
    }
    template <class T>
    bool IsOfType() const {
        return kind == typeid(T);
    }
};

class PopupManager : public PopupHost {
public:
    PopupEvent EvtPopupOpen, EvtPopupClose;
    pw::Ref<pw::Canvas> canvas;
    bool usingDefaultTransparent = true;
    std::vector<PopupTemplate> popupTemplates;
    pw::Ref<pw::Image> transparent;
    pw::Ref<pw::Transform> transparentTrans;
    pw::Ref<pw::Transform> parent;
    int defaultSortingOrder = 0;
    std::deque<pw::Ref<BasePopup>> popupQueue;
    bool hasPopupShowing = false;

    static inline pw::Ref<PopupManager> instance;

    // The manager, made from the "PopupManager" resource when there is none (null, logged,
    // when the resource is missing). `instance` alone never creates one.
    static PopupManager* GetOrCreate();

    template <class T>
    static T* CreateNewInstance() {
        PopupManager* manager = GetOrCreate();
        return manager ? manager->CheckInstancePopupPrefab<T>() : nullptr;
    }
    // A new copy of the first template of kind T, under the popups' container.
    template <class T>
    T* CheckInstancePopupPrefab() {
        for (const PopupTemplate& t : popupTemplates)
            if (t.prefab && t.IsOfType<T>()) return InstantiateUnderParent(*t.prefab)->GetComponent<T>();
        pw::Log::Error("[popup] no popup template of the kind asked for; add it to the popup manager's templates");
        return nullptr;
    }
    // A copy of the named app resource, named "[name]", kept across scene loads.
    template <class T>
    static T* LoadResource(std::string_view name) {
        pw::GameObject* go = InstantiateResource(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    void OderPopup(BasePopup* popup) override;
    void ChangeTransparentOrder(pw::Transform* topPopupTransform, bool active) override;
    bool SequenceHidePopup();
    void CloseAllPopup();
    void SetSortingOrder(int order);
    void ResetOrder() override { SetSortingOrder(defaultSortingOrder); }

    void OnPopupOpen(BasePopup* popup) override { EvtPopupOpen.Raise(popup); }
    void OnPopupClose(BasePopup* popup) override { EvtPopupClose.Raise(popup); }
    void HandlePopupClose(BasePopup* popup);

    void Awake() override;
    void OnDestroy() override;

private:
    pw::GameObject* InstantiateUnderParent(const pw::Template& prefab);
    void ShowBackdrop(bool visible);
    int closeHandlerId_ = 0;
};

}  // namespace PopupSystem
