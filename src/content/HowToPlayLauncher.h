#pragma once
// Opens the "how to play" popup once per install: when the first playable screen is up after
// loading, behind the rating prompt when that one wants to show too. The preference key
// remembers that it was shown.
#include <functional>

#include "core/PrefKeys.h"
#include "engine/core/Component.h"

class HowToPlayLauncher : public pw::Component {
public:
    static constexpr const char* kShownKey = PrefKeys::HowToPlayShown;
    // A moment after the screen is up, so a rating prompt opening with it goes first.
    static constexpr float kSettleSeconds = 0.5f;

    // The first playable screen is up. Left empty: the loading screen has handed over and the
    // home panel shows, or, while the app has no home panel, the start-up sequence is over.
    std::function<bool()> screenReady;
    // The rating prompt is on screen. Left empty: the registry's rating panel is active.
    std::function<bool()> ratePromptShowing;

    void Start() override;

private:
    bool ScreenReady() const;
    bool RatePromptShowing() const;
    bool ReadyToOpen() const { return ScreenReady() && !RatePromptShowing(); }
    pw::Sequence OpenSequence();
};
