#pragma once
// The share of the window's resolution the scene is drawn at. On a software renderer every
// pixel costs CPU time, so frames that run late lower it a step at a time and frames with room
// to spare raise it again; the UI is always drawn at the full resolution.
#include <array>
#include <cstddef>

namespace pw {

class RenderScale {
public:
    static constexpr std::array<float, 8> kSteps{1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.45f, 0.4f};
    // Frames judged together: their median decides, so one slow frame changes nothing.
    static constexpr int kWindow = 20;

    // The time a frame may take, in milliseconds.
    void SetBudget(double ms) { budgetMs_ = ms; }
    double budget() const { return budgetMs_; }
    // The time the last frame took from its start to its picture on the screen.
    void AddFrame(double ms);
    float scale() const { return kSteps[std::size_t(step_)]; }
    // Back to the full resolution, forgetting the frames seen so far.
    void Reset();

private:
    std::array<double, kWindow> frames_{};
    int count_ = 0;
    int step_ = 0;
    double budgetMs_ = 1000.0 / 60.0;
};

}  // namespace pw
