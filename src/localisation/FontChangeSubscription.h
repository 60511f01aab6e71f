#pragma once
// A text component's hold on the language's font-change event: subscribes once, and lets go
// when the component goes (or the language manager went first).
#include <functional>

#include "localisation/GameLanguage.h"

class FontChangeSubscription {
public:
    FontChangeSubscription() = default;
    FontChangeSubscription(const FontChangeSubscription&) = delete;
    FontChangeSubscription& operator=(const FontChangeSubscription&) = delete;
    ~FontChangeSubscription() { Release(); }

    void Subscribe(std::function<void()> onChange) {
        Release();
        if (GameLanguage* language = GameLanguage::instance.Get())
            id_ = language->evtChangeFont.Subscribe(std::move(onChange));
    }
    void Release() {
        if (GameLanguage* language = GameLanguage::instance.Get(); language && id_)
            language->evtChangeFont.Unsubscribe(id_);
        id_ = 0;
    }

private:
    int id_ = 0;
};
