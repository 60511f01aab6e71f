#pragma once
// What a pointer handler is told: where the pointer is and was pressed (screen pixels,
// bottom-left origin, y up) and how far it moved since the last event.
#include "engine/Vec2.h"

namespace pw {

class GameObject;

struct PointerEventData {
    Vec2 position;       // now
    Vec2 pressPosition;  // where the press started
    Vec2 delta;          // since the previous event of this press
    int pointerId = 0;
    // The object whose graphic was hit (may be a child of the handler's object).
    GameObject* hitObject = nullptr;
};

}  // namespace pw
