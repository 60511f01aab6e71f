#pragma once
// Controls a whole subtree: its alpha multiplies into every graphic below, interactable=false
// disables every selectable below, blocksRaycasts=false lets the pointer pass through to what is
// beneath (an invisible but blocking curtain keeps blocksRaycasts on).
#include "engine/core/GameObject.h"

namespace pw {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // When set, groups above this one do not affect it.
    bool ignoreParentGroups = false;
};

}  // namespace pw
