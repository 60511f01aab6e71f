#pragma once
// A racer's emoji display: two bubble slots above its head. A request shows a random happy or
// sad bubble in a random slot with a pop-in and pop-out, then the display keeps quiet for 4 s;
// a locked request goes through that quiet time without starting a new one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace pw {
struct Template;
class Transform;
}  // namespace pw

class EmojiControl : public pw::Component {
public:
    static constexpr float kCooldown = 4.0f;
    static constexpr float kPopTime = 0.5f;
    static constexpr float kPopScale = 1.35f;

    pw::Ref<pw::Transform> transFollower;
    pw::Ref<pw::Transform> transRootLeft, transRootRight;
    pw::Ref<pw::Transform> transLeft, transRight;
    bool isShowingLeft = false, isShowingRight = false;
    float timeShow = 1.25f;
    bool canShow = true;

    void ShowEmoji(bool isFun, bool isLock);
    void CloseAll();
    void Start() override;
    void Update() override;

private:
    void ShowLeft(const pw::Template* t) { ShowIn(t, transRootLeft.Get(), transLeft.Get(), isShowingLeft); }
    void ShowRight(const pw::Template* t) { ShowIn(t, transRootRight.Get(), transRight.Get(), isShowingRight); }
    void ShowIn(const pw::Template* t, pw::Transform* root, pw::Transform* slot, bool& showing);
    pw::Sequence ShowSequence(pw::Transform* slot, bool& showing);
    static void ReturnBubbles(pw::Transform* root);
    bool bubblesShown_ = true;
};
