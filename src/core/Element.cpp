/*
 * Caches the transform on waking and sends a press straight to the virtual callback; isInteractive
 * is not consulted here.
 */
#include "core/Element.h"

#include "platform/core/Transform.h"

void Element::Awake() { mTrans = transform(); }

void Element::Press() { callback(); }
