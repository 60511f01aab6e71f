#pragma once
// A popup kind of which one instance is used at a time: the open one, else a fresh copy of
// its template from the popup manager.
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "screens/BasePopup.h"
#include "screens/PopupManager.h"

namespace PopupSystem {

template <class T>
class SingletonPopup : public BasePopup {
public:
    static inline pw::Ref<T> _instance;

    // Null only when the popup manager or the template is missing (both logged).
    static T* Instance() {
        if (_instance) return _instance.Get();
        if (pw::Runtime* rt = pw::Runtime::Current()) _instance = rt->FindObjectOfType<T>();
        if (!_instance)
            if (PopupManager* manager = PopupManager::Instance()) _instance = manager->CheckInstancePopupPrebab<T>();
        return _instance.Get();
    }
};

}  // namespace PopupSystem
