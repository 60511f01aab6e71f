/*
 * Finds the shared wait by its exact float duration, and a miss builds the wait and stores it.
 */
#include "core/Yielders.h"

pw::WaitForSeconds& Yielders::Get(float seconds) {
    auto it = waits_.find(seconds);
    if (it == waits_.end()) it = waits_.emplace(seconds, pw::WaitForSeconds{seconds}).first;
    return it->second;
}

pw::WaitForFixedUpdate& Yielders::FixedUpdate() { return fixedUpdate_; }

pw::WaitForEndOfFrame& Yielders::EndOfFrame() { return endOfFrame_; }
