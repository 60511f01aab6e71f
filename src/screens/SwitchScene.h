#pragma once
// The fade curtain: darkens the screen, runs the caller's step behind it (a scene load and the
// panels' set-up) and fades back. Between switches it is transparent and lets input through.
#include <functional>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace pw {
class Transform;
}

class SwitchScene : public SingletonComponent<SwitchScene> {
public:
    using Callback = std::function<void()>;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kHoldSeconds = 0.1f;

    pw::Ref<pw::CanvasGroup> canvas;

    SwitchScene() { isDontDestroy = true; }

    // The curtain on its own canvas (above the panels), transparent.
    static SwitchScene* Create(int sortingOrder);

    void LoadScene(Callback c);
    // A switch is running (from its start to the end of its fade-out).
    bool isSwitching() const { return switching_ > 0; }

private:
    pw::Sequence LoadSceneSequence(Callback c);
    void FadeTo(float alpha);
    int switching_ = 0;
};
