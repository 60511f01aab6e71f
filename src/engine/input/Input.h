#pragma once
// The input model: the primary pointer (a finger or the mouse), the touch count, the screen
// size and the floating joystick. The front-end (or a test) feeds it; the game reads it.
// Pointer positions are screen pixels with the origin at the BOTTOM-LEFT and y up (the
// front-end flips the window's top-left coordinates). Events fed between frames or during the
// front-end's PollInput show up as this frame's edges and are cleared at the next frame's start.
#include <array>

#include "engine/Vec2.h"
#include "engine/core/CurrentInstance.h"
#include "engine/input/Joystick.h"

namespace pw {

class Input : public CurrentInstance<Input> {
public:
    Input();
    ~Input();

    // Start of frame: the edges of the last frame are cleared.
    void BeginFrame();
    // Called by the UI system once routing is done: edges fed so far belong to this frame.
    void FinishInputPhase();

    // --- Read by the game ---
    bool GetPointer() const { return held_; }
    bool GetPointerDown() const { return down_; }
    bool GetPointerUp() const { return up_; }
    Vec2 pointerPosition() const { return position_; }
    // Where the current (or last) press started.
    Vec2 pressPosition() const { return pressPosition_; }
    int touchCount() const { return fingerCount_; }
    // The current press started over a UI element that catches the pointer (the joystick and
    // world taps ignore it). Stays set until the press ends.
    bool IsPointerOverUI() const { return overUi_; }
    Joystick& joystick() { return joystick_; }
    const Joystick& joystick() const { return joystick_; }

    // Off: only the first finger counts; later fingers are ignored until it lifts.
    bool multiTouchEnabled = true;

    // --- Fed by the front-end or tests (pixels, bottom-left origin) ---
    void PointerDown(float x, float y, int fingerId = 0);
    // Moves a held finger, or the hovering mouse (fingerId 0) when nothing is held.
    void PointerMove(float x, float y, int fingerId = 0);
    void PointerUp(float x, float y, int fingerId = 0);
    // Lifts every finger (window lost focus).
    void CancelAll();

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    // Internal: the UI system reports whether the UI took the current press.
    void SetPointerOverUI(bool over) { overUi_ = over; }

private:
    static constexpr int kMaxFingers = 10;
    int FindFinger(int fingerId) const;
    void ClearEdges();

    std::array<int, kMaxFingers> fingers_{};
    int fingerCount_ = 0;
    int primaryId_ = 0;
    bool primaryActive_ = false;
    bool held_ = false, down_ = false, up_ = false;
    bool edgesLive_ = false;
    bool overUi_ = false;
    Vec2 position_, pressPosition_;
    int screenWidth_ = 1080, screenHeight_ = 1920;
    Joystick joystick_;
};

}  // namespace pw
