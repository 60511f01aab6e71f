#pragma once
// A score zone of the end island's ball track; the last zone a ball enters sets the reward.
#include "engine/core/Component.h"

class ScoreZone : public pw::Component {
public:
    // The score of the last zone a ball entered; one value for the whole run, kept from one
    // finish to the next.
    static inline int score = 0;
    int curScore = 0;

    void OnTriggerEnter(pw::Collider& other) override;
};
