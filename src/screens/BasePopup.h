#pragma once
// The base of every popup: opens over (or instead of) the popups on screen, plays its show and
// hide clips in real time, keeps its place in the popup stack and closes by removing itself.
// The clips time the stages; the popup's motion (a pop-in scale and a fade of its canvas
// group) runs as tweens that ignore the time scale, so a paused game still animates popups.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pw {
class Animator;
class AnimationClip;
class Transform;
}  // namespace pw

namespace PopupSystem {

class PopupHost;

class BasePopup : public pw::Component {
public:
    using Callback = std::function<void()>;
    using Stack = std::vector<pw::Ref<BasePopup>>;  // the back is the top

    pw::Ref<pw::Animator> animator;
    std::shared_ptr<const pw::AnimationClip> showAnimationClip, hideAnimationClip;
    Callback hideCompletedCallback, showCompletedCallback;
    Callback InitAction;
    bool overlay = false;

    void Awake() override;

    void Show(Callback showCompleted = {}, bool overlayOthers = true, Callback hideCompleted = {});
    void Queue(Callback action = {});
    void ActivePopup();
    void Reshow();
    void Hide();
    void Hide(Callback hideCompleted);
    void OnCloseClick() { Hide(); }

    void AnimateShow();
    void OnShowFinish();
    void AnimateHide();
    void Destroy();

    void ChangeSortOrder(int newSortOrder);
    void ForceHideAllCurrent(float& waitTime);
    static void MoveElementToTopStack(Stack& stack, int order);
    float GetAnimationClipDuration(const pw::AnimationClip* clip) const;
    pw::Coroutine RunMethod(float delay, Callback action);

    bool IsShowed() const { return isShowed; }
    int SortOrder() const { return sortOrder; }

protected:
    // The visible motion of the show and hide stages, over the clip's length.
    virtual void PlayShowMotion(float seconds);
    virtual void PlayHideMotion(float seconds);

private:
    Stack* refStacks() const;
    void PlayClip(const pw::AnimationClip& clip);
    static pw::Sequence RunMethodSequence(float delay, Callback action);

    bool isShowed = false;
    int sortOrder = 0;
    pw::Ref<pw::Transform> transform_;
    pw::Ref<PopupHost> manager_;
};

}  // namespace PopupSystem
