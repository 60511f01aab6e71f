#include "desktop/RenderScale.h"

#include <algorithm>

namespace pw {
namespace {

// A step up is taken only when the frame, grown by the extra pixels, would still leave this
// share of the budget free: the pixels are not the whole frame, so the guess errs high and the
// scale does not swing between two steps.
constexpr double kRaiseHeadroom = 0.85;

}  // namespace

void RenderScale::AddFrame(double ms) {
    frames_[size_t(count_++)] = ms;
    if (count_ < kWindow) return;
    count_ = 0;
    std::nth_element(frames_.begin(), frames_.begin() + kWindow / 2, frames_.end());
    const double median = frames_[kWindow / 2];
    const int last = int(kSteps.size()) - 1;
    if (median > budgetMs_) {
        step_ = std::min(step_ + 1, last);
        return;
    }
    if (step_ == 0) return;
    const double grow = double(kSteps[size_t(step_ - 1)]) / double(kSteps[size_t(step_)]);
    if (median * grow * grow < budgetMs_ * kRaiseHeadroom) --step_;
}

void RenderScale::Reset() {
    count_ = 0;
    step_ = 0;
}

}  // namespace pw
