/*
 * Finds the RectTransform beside the graphic anew on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace pw {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace pw
