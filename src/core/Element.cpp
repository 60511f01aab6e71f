#include "core/Element.h"

#include "engine/core/Transform.h"

void Element::Awake() { mTrans = transform(); }

void Element::Press() { callback(); }
