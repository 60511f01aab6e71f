#pragma once
// A full-screen house ad on screen: the card, a countdown, and the close control. An
// interstitial can be closed once its countdown ends; a rewarded ad can be closed at any time
// but earns its reward only when watched to the end (a progress bar shows how far); an
// app-open ad can be closed after a moment. Time runs in real seconds. With the setting
// ads.house.auto_close (headless runs set it) the ad closes by itself once its time is up, so a
// run played by a bot never waits for a person. The close control has the keyboard and gamepad
// focus, and the back key closes the ad as the control does. Each format's overlay is built
// once and shown again for every later ad of that format, so an ad opening mid-race builds nothing.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/local/HouseAdText.h"
#include "engine/services/AdTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pw {

class HouseAdOverlay : public Component {
public:
    using ClosedCallback = std::function<void(bool watchedToEnd)>;

    // Builds the overlay, hidden, on its own canvas above everything; null without a runtime.
    // words: the texts of its labels and controls in the app's language.
    static HouseAdOverlay* Build(AdFormat format, const HouseAdText& words);
    // Build, then Show.
    static HouseAdOverlay* Open(AdFormat format, double seconds, int promo, const HouseAdText& words,
                                ClosedCallback onClosed);
    // Puts the overlay on screen from the start with this promo, in the words' language as it is now.
    // seconds: the countdown before closing (interstitial, app-open) or the watch time (rewarded).
    void Show(double seconds, int promo, ClosedCallback onClosed);
    void SetWords(const HouseAdText& words) { words_ = words; }

    void Update() override;
    // What the close control does: hides the overlay. Returns false once already closed.
    bool Close();

    AdFormat format() const { return format_; }
    double elapsed() const { return elapsed_; }
    bool canClose() const;
    bool watchedToEnd() const { return elapsed_ >= seconds_; }
    bool closed() const { return closed_; }
    Button* closeButton() const { return closeButton_.Get(); }

private:
    static constexpr size_t kTextRoom = 96;
    void Refresh();

    AdFormat format_ = AdFormat::Interstitial;
    double seconds_ = 0;
    double elapsed_ = 0;
    bool closed_ = true;
    bool autoClose_ = false;
    ClosedCallback onClosed_;
    HouseAdText words_;
    Ref<Button> closeButton_;
    Ref<Text> closeLabel_;
    Ref<Text> tag_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<Text> title_;
    Ref<Text> line_;
    int shownSecond_ = -1;
    uint64_t shownInPass_ = 0;
};

}  // namespace pw
