#pragma once
// A developer's look at the end of a match: starts the first match as soon as it is ready and,
// a second later, ends it as the player's win (paid as a ball stopping in the middle score
// zone would be) or a computer racer's win.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace content {

class MatchEndShortcut : public pw::Component {
public:
    static constexpr float kPlayBefore = 1.0f;
    static constexpr int kRewardScore = 5;
    bool playerWins = false;

    void Start() override;

private:
    pw::Sequence EndSequence();
};

}  // namespace content
