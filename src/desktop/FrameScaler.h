#pragma once
// Picks the share of the canvas's pixels the 3D view is drawn at from the measured time between
// frames: it starts at full size, steps down while frames take over 20 ms and steps up again
// after a calm spell with room to spare. A step up that proved too slow waits twice as long
// before it is tried again, so the view does not flicker between two sizes.
#include <array>
#include <cstddef>

namespace pw {

class FrameScaler {
public:
    static constexpr std::array<float, 7> kSteps{1.0f, 0.85f, 0.72f, 0.6f, 0.5f, 0.42f, 0.35f};
    static constexpr int kWindow = 30;          // frames averaged for one decision
    static constexpr double kSlowMs = 20.0;     // a window slower than this steps down
    static constexpr double kRoomMs = 17.5;     // a window faster than this is calm
    static constexpr int kCalmWindows = 4;      // calm windows before a first step up
    static constexpr int kLongestCalm = 64;     // the most calm windows a step up ever waits for
    static constexpr double kGapMs = 250.0;     // a longer gap (a stall) is left out of the measure

    // The time since the last frame; true when the scale changed.
    bool Frame(double intervalMs);
    float scale() const { return kSteps[std::size_t(step_)]; }
    // The mean frame time of the last window that was decided on.
    double lastMeanMs() const { return lastMean_; }
    // Forgets the frames being measured (after a resize or a pause).
    void Restart();

private:
    int CalmNeeded(int step) const;

    int step_ = 0;
    int frames_ = 0;
    double sum_ = 0;
    double lastMean_ = 0;
    int calm_ = 0;
    bool settling_ = true;           // the first window and the one after a change are not judged
    int raisedFrom_ = -1;            // the step we came up from, while the new one is on trial
    std::array<int, kSteps.size()> tooSlow_{};  // how often stepping up to each step failed
};

}  // namespace pw
