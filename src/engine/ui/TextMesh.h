#pragma once
// A text label in the 3D world (racers' names), drawn by the front-end at the object's world
// position: a line is fontSize × characterSize × 0.1 world units tall, times the object's scale.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/TextAnchor.h"

namespace pw {

class TextMesh : public Component {
public:
    std::string text;
    std::string font = "Noto Sans";
    Color color = Color::White();
    int fontSize = 48;
    float characterSize = 0.1f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Turn to face the camera when drawn (billboard); off keeps the object's own rotation.
    bool faceCamera = false;
    bool outline = true;
    Color outlineColor = Color::Black();
};

}  // namespace pw
