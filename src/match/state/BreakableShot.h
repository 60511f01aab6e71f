#pragma once
// A thrown snowball as the racer it hits sees it: it breaks on the racer's body or ball.
// SnowShot is the one kind.
#include "engine/core/Component.h"

class BreakableShot : public pw::Component {
public:
    virtual void OnBreak() = 0;
};
