#pragma once
// The cache of wait objects: one reusable wait per duration, plus one wait for the next physics
// step and one for the end of the frame, so timed sequences need not build waits each time.
#include <map>

#include "engine/core/Sequence.h"

class Yielders {
public:
    // The cached wait of exactly this many game seconds (created on first use). The reference
    // stays valid for the whole run.
    static pw::WaitForSeconds& Get(float seconds);
    static pw::WaitForFixedUpdate& FixedUpdate();
    static pw::WaitForEndOfFrame& EndOfFrame();

private:
    static inline std::map<float, pw::WaitForSeconds> waits_;
    static inline pw::WaitForFixedUpdate fixedUpdate_;
    static inline pw::WaitForEndOfFrame endOfFrame_;
};
