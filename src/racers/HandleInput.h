#pragma once
// The scene's listener of the gesture layer: a touch presses the tappable world element under
// the finger (a collider on the "Element" layer, tagged "Element", with an IElement on its
// object). Touches that start on the UI never reach the world.
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InputManager;

class HandleInput : public pw::Component {
public:
    static constexpr const char* kElementLayer = "Element";
    static constexpr const char* kElementTag = "Element";

    pw::Ref<InputManager> manager;  // InputManager::instance when left empty
    bool isActive = false;
    bool drag = false;
    pw::Vec3 lastPos{};

    void Active() { isActive = true; }
    void Deactivate() {
        isActive = false;
        drag = false;
    }

    void HandleTouch(pw::Vec3 pos);
    void HandleStartDrag() {}
    void HandleDragging(pw::Vec3) {}
    void HandleFinishDrag(pw::Vec3) {
        if (isActive) drag = false;
    }
    void HandleTap(pw::Vec3) {}

    void Start() override;
    void OnDestroy() override;

private:
    void PressElementAt(pw::Vec3 pos);
    int touchId_ = 0, startDragId_ = 0, dragingId_ = 0, finishDragId_ = 0, tapId_ = 0;
};
