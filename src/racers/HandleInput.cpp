/*
 * Listens to the gesture layer and turns a touch into a press on a world element. The touch is
 * dropped while the handler is inactive or the pointer is over the UI; otherwise a camera ray
 * through the touched pixel looks for a tagged element and presses it. The ids gained when
 * subscribing at the start are kept for unsubscribing at destruction.
 */
#include "racers/HandleInput.h"

#include "core/IElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "racers/InputManager.h"

void HandleInput::Start() {
    if (!manager) manager = InputManager::instance;
    InputManager* m = manager.Get();
    // Without a manager nothing is subscribed and isActive is left as it was.
    if (!m) return;
    touchId_ = m->OnTouch.Subscribe([this](pw::Vec3 p) { HandleTouch(p); });
    startDragId_ = m->OnStartDrag.Subscribe([this] { HandleStartDrag(); });
    dragingId_ = m->OnDragging.Subscribe([this](pw::Vec3 p) { HandleDragging(p); });
    finishDragId_ = m->OnFinishDrag.Subscribe([this](pw::Vec3 p) { HandleFinishDrag(p); });
    tapId_ = m->OnTap.Subscribe([this](pw::Vec3 p) { HandleTap(p); });
    isActive = true;
}

// The gesture layer survives scene changes and its handlers capture this object, so one left
// behind would be called on a destroyed listener.
void HandleInput::OnDestroy() {
    InputManager* m = manager.Get();
    if (!m) return;
    m->OnTouch.Unsubscribe(touchId_);
    m->OnStartDrag.Unsubscribe(startDragId_);
    m->OnDragging.Unsubscribe(dragingId_);
    m->OnFinishDrag.Unsubscribe(finishDragId_);
    m->OnTap.Unsubscribe(tapId_);
}

void HandleInput::HandleTouch(pw::Vec3 pos) {
    if (!isActive) return;
    const pw::Input* in = pw::Input::Current();
    if (in && in->IsPointerOverUI()) return;  // a button or a popup took this press
    PressElementAt(pos);
}

void HandleInput::PressElementAt(pw::Vec3 pos) {
    const pw::Camera* cam = pw::Camera::main();
    const pw::Input* in = pw::Input::Current();
    pw::Runtime* rt = pw::Runtime::Current();
    if (!cam || !in || !rt) return;
    pw::Vec3 origin, direction;
    cam->ScreenPointToRay({pos.x, pos.y}, in->screenWidth(), in->screenHeight(), origin, direction);
    // Only the element layer is tested, so scenery on other layers in front of an element does not
    // block the press.
    const uint32_t mask = rt->tagsAndLayers().GetMask({kElementLayer});
    pw::RaycastHit hit;
    if (!pw::Physics::Raycast(origin, direction, pw::Physics::kInfinity, mask, hit) || !hit.collider) return;
    if (!hit.collider->CompareTag(kElementTag)) return;
    if (IElement* element = hit.collider->gameObject()->GetComponent<IElement>()) element->Press();
}
