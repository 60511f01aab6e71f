/*
 * Looks up the RectTransform on the same object at each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace pw {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace pw
