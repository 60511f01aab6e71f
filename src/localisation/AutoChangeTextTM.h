#pragma once
// Puts the localised text of one key and the current language's 3D-text font onto the 3D text
// label of its scene object, at its first frame and whenever a language is applied.
#include <string>

#include "localisation/FontChangeSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextMesh.h"

class AutoChangeTextTM : public pw::Component {
public:
    std::string id_text;
    pw::Ref<pw::TextMesh> text;
    std::string df_font;

    void Start() override;
    void OnDestroy() override;
    void ChangeFont();

private:
    FontChangeSubscription subscription_;
};
