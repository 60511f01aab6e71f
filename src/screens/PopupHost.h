#pragma once
// What a popup asks of the popup layer's manager: the stack of open popups, the backdrop kept
// behind the topmost, the queue of popups waiting to open, the open and close news and the
// canvas order. The popup manager is the one host; popups reach it through this class, which
// sits below both, so a popup never includes the manager.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pw {
class GameObject;
class Transform;
}  // namespace pw

namespace PopupSystem {

class BasePopup;

class PopupHost : public pw::Component {
public:
    // The app resource the host is made from on first use.
    static constexpr const char* kResourceName = "PopupManager";

    std::vector<pw::Ref<BasePopup>> popupStacks;  // the back is the top

    // The host, made from the "PopupManager" resource when there is none (null, logged, when
    // the resource is missing).
    static PopupHost* Find();

    virtual void OderPopup(BasePopup* popup) = 0;
    virtual void ChangeTransparentOrder(pw::Transform* topPopupTransform, bool active) = 0;
    virtual void OnPopupOpen(BasePopup* popup) = 0;
    virtual void OnPopupClose(BasePopup* popup) = 0;
    virtual void ResetOrder() = 0;

protected:
    // Set by the host as it wakes.
    static inline pw::Ref<PopupHost> host_;
    // A copy of the named app resource, named "[name]", kept across scene loads.
    static pw::GameObject* InstantiateResource(std::string_view name);
};

}  // namespace PopupSystem
