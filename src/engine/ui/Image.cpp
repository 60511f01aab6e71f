/*
 * Sizes the rect to the sprite, making both anchors equal first, and keeps the fill amount within
 * 0 to 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace pw {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite.nativeSize;
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.f, 1.f); }

}  // namespace pw
