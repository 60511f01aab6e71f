#pragma once
// A popup kind of which one instance is used at a time: the open one, else a fresh copy of
// its template from the popup manager.
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "screens/BasePopup.h"
#include "screens/PopupManager.h"

namespace PopupSystem {

template <class T>
class SingletonPopup : public BasePopup {
public:
    static inline pw::Ref<T> instance;

    // Null only when the popup manager or the template is missing (both logged).
    static T* GetOrCreate() {
        if (instance) return instance.Get();
        if (pw::Runtime* rt = pw::Runtime::Current()) instance = rt->FindObjectOfType<T>();
        if (!instance)
            if (PopupManager* manager = PopupManager::GetOrCreate()) instance = manager->CheckInstancePopupPrefab<T>();
        return instance.Get();
    }
};

}  // namespace PopupSystem
