#pragma once
// A thrown snowball as the racer it hits sees it: it breaks on the racer's body or ball.
// Bullet_Snow is the one kind.
#include "platform/core/Component.h"

class BreakableShot : public pw::Component {
public:
    virtual void OnBreak() = 0;
};
