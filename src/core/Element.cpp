/*
 * Forwards a press to the virtual callback. A derived Awake must call this one, or trans_ stays
 * null.
 */
#include "core/Element.h"

#include "engine/core/Transform.h"

void Element::Awake() { trans_ = transform(); }

void Element::Press() { callback(); }
