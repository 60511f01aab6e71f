#pragma once
// Base of everything a canvas draws: a colour (with alpha) and whether it catches the pointer.
// An element needs a RectTransform on its object (the builders add it).
#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"

namespace pw {

class RectTransform;

enum class GraphicKind { Image, Text, RawImage };

class Graphic : public Component {
public:
    Color color = Color::White();
    // Catches the pointer (and blocks what is beneath) where its rect is.
    bool raycastTarget = true;

    virtual GraphicKind kind() const = 0;
    RectTransform* rectTransform() const;
};

}  // namespace pw
