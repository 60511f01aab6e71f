#pragma once
// The input model: the primary pointer and the joystick deflection, fed by the front-end
// (or by tests) and read by the game.
namespace pw {

class Input {
public:
    Input();
    ~Input();
    // Start of frame: the edges of the last frame are cleared.
    void BeginFrame();
};

}  // namespace pw
