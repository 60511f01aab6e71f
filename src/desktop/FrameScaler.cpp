#include "desktop/FrameScaler.h"

#include <algorithm>

namespace pw {

void FrameScaler::Restart() {
    frames_ = 0;
    sum_ = 0;
    calm_ = 0;
    settling_ = true;
}

int FrameScaler::CalmNeeded(int step) const {
    return std::min(kLongestCalm, kCalmWindows << std::min(tooSlow_[std::size_t(step)], 4));
}

bool FrameScaler::Frame(double intervalMs) {
    if (intervalMs <= 0 || intervalMs > kGapMs) return false;  // a stall or a hidden page, not a frame rate
    sum_ += intervalMs;
    if (++frames_ < kWindow) return false;
    const double mean = sum_ / frames_;
    frames_ = 0;
    sum_ = 0;
    if (settling_) {
        settling_ = false;
        return false;
    }
    lastMean_ = mean;
    const int last = int(kSteps.size()) - 1;
    if (mean > kSlowMs) {
        calm_ = 0;
        if (raisedFrom_ >= 0) ++tooSlow_[std::size_t(step_)];  // the step up did not hold
        raisedFrom_ = -1;
        if (step_ == last) return false;
        ++step_;
        settling_ = true;
        return true;
    }
    raisedFrom_ = -1;  // the step held a whole window
    if (mean >= kRoomMs || step_ == 0) {
        calm_ = 0;
        return false;
    }
    if (++calm_ < CalmNeeded(step_ - 1)) return false;
    calm_ = 0;
    raisedFrom_ = step_;
    --step_;
    settling_ = true;
    return true;
}

}  // namespace pw
