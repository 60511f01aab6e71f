#pragma once
// Puts the current language's font onto the UI text of its scene object (the text itself is
// left alone), at its first frame and whenever a language is applied.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "localisation/FontChangeSubscription.h"

class AutoChangeFont : public pw::Component {
public:
    pw::Ref<pw::Text> text;
    std::string df_font;

    void Start() override;
    void OnDestroy() override;
    virtual void ChangeFont();
    void Reset() {}

protected:
    FontChangeSubscription subscription_;
};
