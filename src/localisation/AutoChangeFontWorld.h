#pragma once
// Puts the current language's 3D-text font onto the 3D text label of its scene object. Unlike
// the other text components it applies the language's 3D font in the default language too.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"
#include "localisation/FontChangeSubscription.h"

class AutoChangeFontWorld : public pw::Component {
public:
    pw::Ref<pw::TextMesh> text;
    std::string df_font;

    void Start() override;
    void OnDestroy() override;
    virtual void ChangeFont();

protected:
    FontChangeSubscription subscription_;
};
