/*
 * Turns pointer events into a held state, one-frame down and up edges, and a finger count. The
 * first finger down becomes the primary one and alone drives position and edges. Edges stay until
 * FinishInputPhase marks them as seen; after that, the next BeginFrame, accepted press or lift of
 * a held finger clears them.
 */
#include "engine/input/Input.h"

#include "engine/Log.h"

namespace pw {

Input::Input() = default;
Input::~Input() = default;

void Input::BeginFrame() {
    // Edges fed since the last routing have not been seen by any frame yet: keep them.
    if (edgesLive_) ClearEdges();
}

void Input::FinishInputPhase() { edgesLive_ = true; }

void Input::ClearEdges() {
    down_ = up_ = false;
    edgesLive_ = false;
    // During a press the UI flag is kept, so it still holds in the frame that sees the release.
    if (!held_) overUi_ = false;
}

int Input::FindFinger(int fingerId) const {
    for (int i = 0; i < fingerCount_; ++i)
        if (fingers_[size_t(i)] == fingerId) return i;
    return -1;
}

void Input::PointerDown(float x, float y, int fingerId) {
    if (FindFinger(fingerId) >= 0) return;  // a repeated down of a held finger
    if (!multiTouchEnabled && fingerCount_ > 0) return;
    if (fingerCount_ == kMaxFingers) return;
    // Drops edges a frame has already seen, so they don't mix with the new press.
    if (edgesLive_) ClearEdges();
    fingers_[size_t(fingerCount_++)] = fingerId;
    if (primaryActive_) return;  // further fingers only count
    primaryActive_ = true;
    primaryId_ = fingerId;
    held_ = down_ = true;
    position_ = pressPosition_ = {x, y};
    overUi_ = false;
}

void Input::PointerMove(float x, float y, int fingerId) {
    // With a primary finger down, only that finger moves the pointer; otherwise only id 0 does.
    if (primaryActive_ ? fingerId == primaryId_ : fingerId == 0) position_ = {x, y};
}

void Input::PointerUp(float x, float y, int fingerId) {
    int i = FindFinger(fingerId);
    if (i < 0) return;
    if (edgesLive_) ClearEdges();
    // Fills the gap with the last finger, so the order of the list isn't kept.
    fingers_[size_t(i)] = fingers_[size_t(fingerCount_ - 1)];
    --fingerCount_;
    // Fingers still held don't take over when the primary lifts; the next new press becomes
    // primary.
    if (!primaryActive_ || fingerId != primaryId_) return;
    primaryActive_ = false;
    held_ = false;
    up_ = true;
    position_ = {x, y};
}

void Input::CancelAll() {
    // Goes through PointerUp so the game still gets an up edge, at the last known position.
    if (primaryActive_) PointerUp(position_.x, position_.y, primaryId_);
    fingerCount_ = 0;
    joystick_.Release();
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("[input] Ignoring a screen size of " + std::to_string(width) + " x " + std::to_string(height) +
                     "; the front-end must report the drawable size in pixels.");
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

}  // namespace pw
