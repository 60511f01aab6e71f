#pragma once
// The snowball's trigger volume: decides, by ball size, who falls when the ball touches another
// racer or another ball. Two balls of the same size knock both owners down at once: the first
// owner to fall loses its ball, so the other ball's contact could no longer do it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CharacterBase;

class SnowBall : public pw::Component {
public:
    pw::Ref<CharacterBase> _main;

    void OnTriggerEnter(pw::Collider& other) override;

private:
    void TouchRacer(CharacterBase& owner, CharacterBase& touched);
    void TouchBall(CharacterBase& owner, SnowBall& ball);
};
