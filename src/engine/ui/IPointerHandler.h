#pragma once
// Implemented by UI components that react to the pointer (buttons, fields, the game's own
// draggable panels). The handler of a press is the first component implementing this on the hit
// graphic's object or its ancestors; it gets Down, then Drag while the pointer moves, then Up,
// then Click when the release is still over it.
#include "engine/ui/PointerEventData.h"

namespace pw {

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace pw
