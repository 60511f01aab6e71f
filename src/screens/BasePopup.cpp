/*
 * Runs a popup from opening to destruction. Show puts it on the stack kept by the PopupHost, whose
 * back is the topmost popup, and AnimateShow plays the clip together with a scale and fade tween.
 * Hide plays the reverse and ends in Destroy, which takes the popup off the stack, destroys its
 * object and runs the hide callback. sortOrder follows the sibling index set through
 * ChangeSortOrder, so stack order and drawing order are changed together. Awake has to run before
 * Show, as it finds the animator and the host.
 */
#include "screens/BasePopup.h"

#include <algorithm>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/PopupHost.h"

namespace PopupSystem {

namespace {
constexpr float kShownScale = 1.0f, kHiddenScale = 0.85f;

bool Contains(const BasePopup::Stack& stack, const BasePopup* popup) {
    return std::any_of(stack.begin(), stack.end(), [popup](const pw::Ref<BasePopup>& p) { return p == popup; });
}
}  // namespace

void BasePopup::Awake() {
    isShowed = false;
    animator = GetComponent<pw::Animator>();
    transform_ = transform();
    sortOrder = transform()->GetSiblingIndex();
    manager_ = PopupHost::Find();
}

// Null without a host; callers then skip the stack work, and the popup still shows and hides.
BasePopup::Stack* BasePopup::refStacks() const {
    PopupHost* m = manager_.Get();
    return m ? &m->popupStacks : nullptr;
}

// A popup that is already up only replays its show animation and moves to the top; the callbacks
// and overlay flag passed in that case are not stored.
void BasePopup::Show(Callback showCompleted, bool overlayOthers, Callback hideCompleted) {
    Stack* stack = refStacks();
    if (isShowed) {
        Reshow();
        if (stack && stack->size() >= 2 && stack->back().Get() && stack->back()->sortOrder != sortOrder) {
            MoveElementToTopStack(*stack, sortOrder);
            // The backdrop follows the popup to the top.
            if (PopupHost* m = manager_.Get()) m->ChangeTransparentOrder(transform(), true);
        }
        return;
    }
    showCompletedCallback = std::move(showCompleted);
    hideCompletedCallback = std::move(hideCompleted);
    overlay = overlayOthers;
    isShowed = true;
    float wait = 0;
    // Without overlay the open popups are closed first, and wait grows by the length of their hide
    // clips. It stays 0 when nothing had a clip to play, and the popup then appears at once.
    if (!overlay && stack && !stack->empty()) ForceHideAllCurrent(wait);
    if (stack) {
        // Drawn right above the popup that was on top.
        if (!stack->empty() && stack->back().Get() && stack->back() != this)
            ChangeSortOrder(stack->back()->sortOrder + 1);
        // Keeps a popup from standing on the stack twice.
        if (!Contains(*stack, this)) stack->push_back(this);
    }
    if (wait == 0)
        AnimateShow();
    else
        RunMethod(wait, [this] { AnimateShow(); });
}

void BasePopup::Queue(Callback action) {
    InitAction = std::move(action);
    if (PopupHost* m = manager_.Get()) m->OderPopup(this);
}

// The queued action runs before the popup is shown. Overlay is on, so popups already open stay up.
void BasePopup::ActivePopup() {
    if (InitAction) InitAction();
    Show({}, true, {});
}

void BasePopup::ForceHideAllCurrent(float& waitTime) {
    Stack* stack = refStacks();
    while (stack && !stack->empty()) {
        BasePopup* top = stack->back().Get();
        // Popped before Hide, because a popup without a hide clip is destroyed within that call
        // and edits this same stack.
        stack->pop_back();
        if (!top) continue;
        // Each one is gone once its own hide clip has played.
        waitTime += top->GetAnimationClipDuration(top->hideAnimationClip.get());
        top->Hide();
    }
}

// With a clip, the completion callback waits for the clip's length; without one the popup takes
// its final look and the callback runs immediately.
void BasePopup::AnimateShow() {
    if (animator && showAnimationClip) {
        float seconds = GetAnimationClipDuration(showAnimationClip.get());
        RunMethod(seconds, [this] { OnShowFinish(); });
        PlayClip(*showAnimationClip);
        PlayShowMotion(seconds);
    } else {
        PlayShowMotion(0);
        if (showCompletedCallback) showCompletedCallback();
    }
    if (PopupHost* m = manager_.Get()) {
        m->ChangeTransparentOrder(transform(), true);
        m->OnPopupOpen(this);
    }
}

void BasePopup::OnShowFinish() {
    if (showCompletedCallback) showCompletedCallback();
}

void BasePopup::Reshow() {
    if (animator && showAnimationClip) {
        PlayClip(*showAnimationClip);
        float seconds = GetAnimationClipDuration(showAnimationClip.get());
        PlayShowMotion(seconds);
        RunMethod(seconds, [this] { OnShowFinish(); });
    }
    if (PopupHost* m = manager_.Get()) m->ChangeTransparentOrder(transform(), true);
}

void BasePopup::Hide() {
    if (!isShowed) return;
    // Cleared before the animation starts, so a second Hide during the clip does not schedule
    // another Destroy.
    isShowed = false;
    AnimateHide();
}

// Replaces the callback given to Show. This holds even while the hide clip is playing, since
// Destroy reads the callback only at the end.
void BasePopup::Hide(Callback hideCompleted) {
    hideCompletedCallback = std::move(hideCompleted);
    Hide();
}

void BasePopup::AnimateHide() {
    if (PopupHost* m = manager_.Get()) m->OnPopupClose(this);
    if (animator && hideAnimationClip) {
        float seconds = GetAnimationClipDuration(hideAnimationClip.get());
        PlayClip(*hideAnimationClip);
        PlayHideMotion(seconds);
        RunMethod(seconds, [this] { Destroy(); });
    } else {
        Destroy();
    }
}

void BasePopup::Destroy() {
    if (Stack* stack = refStacks())
        std::erase_if(*stack, [this](const pw::Ref<BasePopup>& p) { return p == this || !p; });
    // The callback and the host reference are moved or copied into locals because DestroyNow takes
    // this popup with it; nothing after that call may use a member.
    Callback done = std::move(hideCompletedCallback);
    pw::Ref<PopupHost> manager = manager_;
    if (pw::Runtime* rt = pw::Runtime::Current()) rt->DestroyNow(gameObject());
    if (done) done();
    if (PopupHost* m = manager.Get()) {
        m->ChangeTransparentOrder(nullptr, false);
        m->ResetOrder();
    }
}

void BasePopup::ChangeSortOrder(int newSortOrder) {
    if (newSortOrder == -1) return;
    transform()->SetSiblingIndex(newSortOrder);
    sortOrder = newSortOrder;
}

// Pops the whole stack, sets aside the popups with another order, then pushes them back renumbered
// without gaps from the lowest one's old order. Orders 3, 4, 5 with order 4 chosen: 3 stays 3, 5
// becomes 4 and the chosen popup goes on top as 5. Dead references are dropped on the way.
void BasePopup::MoveElementToTopStack(Stack& stack, int order) {
    BasePopup* chosen = nullptr;
    Stack others;  // popped order: the lowest popup ends up last
    int nextOrder = 0;
    auto setAside = [&](BasePopup* p) {
        others.push_back(p);
        nextOrder = p->sortOrder;
    };
    while (!stack.empty()) {
        BasePopup* p = stack.back().Get();
        stack.pop_back();
        if (!p) continue;
        if (p->sortOrder != order) {
            setAside(p);
            continue;
        }
        // Several with that order: the lowest goes to the top, the rest keep their place.
        if (chosen) setAside(chosen);
        chosen = p;
    }
    while (!others.empty()) {
        BasePopup* p = others.back().Get();
        others.pop_back();
        p->ChangeSortOrder(nextOrder++);
        stack.push_back(p);
    }
    if (chosen) {
        chosen->ChangeSortOrder(nextOrder);
        stack.push_back(chosen);
    }
}

// Looks the clip up by identity among the controller's states. The result is 0 without an
// animator, controller or clip, or when no state uses it, and the motions below then skip their
// tweens.
float BasePopup::GetAnimationClipDuration(const pw::AnimationClip* clip) const {
    const pw::Animator* a = animator.Get();
    if (!a || !clip || !a->controller()) return 0;
    for (const auto& state : a->controller()->states)
        if (state.clip.get() == clip) return clip->length;
    return 0;
}

pw::Coroutine BasePopup::RunMethod(float delay, Callback action) {
    return StartCoroutine(RunMethodSequence(delay, std::move(action)));
}

pw::Sequence BasePopup::RunMethodSequence(float delay, Callback action) {
    // Waits in real time, so popups still open and close while game time is stopped.
    co_await pw::WaitForSecondsRealtime{delay};
    if (action) action();
}

void BasePopup::PlayClip(const pw::AnimationClip& clip) {
    // Plays the state that bears the clip's name; without such a state nothing is played.
    if (pw::Animator* a = animator.Get())
        if (a->controller() && a->controller()->FindState(clip.name) >= 0) a->Play(clip.name, 0);
}

void BasePopup::PlayShowMotion(float seconds) {
    pw::Transform* t = transform();
    auto* group = GetComponent<pw::CanvasGroup>();
    // The fade tween is also registered on the transform, so this stops both scale and fade of an
    // earlier motion before new ones start.
    pw::Tweens::KillTweensOf(t);
    if (seconds <= 0) {
        t->SetLocalScale({kShownScale, kShownScale, 1});
        if (group) group->alpha = 1;
        return;
    }
    // Starts from the hidden look, so a reshow also shrinks to 0.85 and grows again; OutBack
    // overshoots full size slightly before settling.
    t->SetLocalScale({kHiddenScale, kHiddenScale, 1});
    pw::Tweens::Scale(t, pw::Vec3{kShownScale, kShownScale, 1}, seconds).SetEase(pw::EaseType::OutBack).SetUpdate(true);
    if (group) {
        group->alpha = 0;
        pw::Tweens::To(
            t, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, seconds)
            .SetUpdate(true);
    }
}

void BasePopup::PlayHideMotion(float seconds) {
    pw::Transform* t = transform();
    auto* group = GetComponent<pw::CanvasGroup>();
    pw::Tweens::KillTweensOf(t);
    // No tween is needed for zero length, as the popup is about to be destroyed.
    if (seconds <= 0) return;
    pw::Tweens::Scale(t, pw::Vec3{kHiddenScale, kHiddenScale, 1}, seconds)
        .SetEase(pw::EaseType::InQuad)
        .SetUpdate(true);
    if (group)
        pw::Tweens::To(
            t, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, seconds)
            .SetUpdate(true);
}

}  // namespace PopupSystem
