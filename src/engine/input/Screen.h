#pragma once
// The screen's size in pixels, as the front-end reports it (1080 × 1920 headless). The facts
// live in the current runtime's Input, so separate runtimes (tests) never share them.
namespace pw {

class Screen {
public:
    static int width();
    static int height();
    // Set by the front-end on start and on every window resize, or by tests.
    static void SetSize(int width, int height);

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
};

}  // namespace pw
