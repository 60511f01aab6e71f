/*
 * Plays the part of an ad network on the device, with delays, fill rates and failures read from
 * settings. RequestFill settles the outcome at once and reports it later through Post;
 * OpenFullScreen shows one overlay at a time and pauses the runtime around it. Work put off until
 * later checks alive_ first, so it does nothing once this object is gone.
 */
#include "engine/local/HouseAdNetwork.h"

#include "engine/Settings.h"
#include "engine/core/Runtime.h"
#include "engine/local/HouseAdOverlay.h"
#include "engine/local/HouseMediationClient.h"
#include "engine/local/HouseNetworkClient.h"
#include "engine/services/Services.h"

namespace pw {

namespace {

std::string Key(const char* group, AdFormat format) {
    return std::string("ads.house.") + group + "." + AdFormatName(format);
}

// Looks the setting up on each call, so nothing is cached here; without Settings the default is
// used as it is.
double SettingDouble(const std::string& key, double def, double min, double max) {
    const Settings* s = Settings::Current();
    return s ? s->GetDouble(key, def, min, max) : def;
}

// Seconds a full-screen ad runs before it may be closed (rewarded: until the reward).
double ShowSeconds(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return SettingDouble("ads.house.show_s.rewarded", 10, 0, 3600);
        case AdFormat::AppOpen: return SettingDouble("ads.house.show_s.app_open", 1, 0, 3600);
        default: return SettingDouble("ads.house.show_s.interstitial", 3, 0, 3600);
    }
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(MainThreadQueue& queue) : queue_(queue) {
    const Settings* s = Settings::Current();
    // The same seed gives the same run of random draws, which makes fills and failures repeatable.
    random_.seed(static_cast<unsigned>(s ? s->GetInt("ads.house.seed", 1) : 1));
    mediation_ = std::make_unique<HouseMediationClient>(*this);
    network_ = std::make_unique<HouseNetworkClient>(*this);
}

// The flag is cleared first, so tasks still queued, and a close reported while the overlays are
// destroyed, find it false and stop.
HouseAdNetwork::~HouseAdNetwork() {
    *alive_ = false;
    for (auto& ref : overlays_)
        if (HouseAdOverlay* o = ref.Get()) Object::Destroy(o->gameObject());
}

void HouseAdNetwork::Post(std::function<void()> task, double delaySeconds) {
    // A weak pointer covers both cases: the lock fails when the object is gone, and the flag is
    // false while it is being destroyed.
    std::weak_ptr<bool> alive = alive_;
    queue_.PostDelayed(delaySeconds, [alive, task = std::move(task)] {
        if (auto a = alive.lock(); a && *a) task();
    });
}

double HouseAdNetwork::LatencySeconds(AdFormat format) const {
    // The setting is in milliseconds; the default of 300 becomes 0.3 seconds.
    return SettingDouble(Key("latency_ms", format), 300, 0, 600000) / 1000.0;
}

double HouseAdNetwork::FillRate(AdFormat format) const { return SettingDouble(Key("fill_rate", format), 1.0, 0, 1); }

bool HouseAdNetwork::Forced(AdFormat format) const {
    const Settings* s = Settings::Current();
    // Either source is enough: the flag held for the format or its setting.
    return forced_[size_t(format)] || (s && s->GetBool(Key("force_fail", format), false));
}

void HouseAdNetwork::RequestFill(AdFormat format, FillDone done) {
    std::optional<AdError> error;
    // The first cause that applies wins, and a random number is drawn only if the first two do
    // not. Draws lie in [0, 1), so a rate of 1 fills each time and a rate of 0 fails each time.
    if (!Services::Device().IsReachable()) error = AdError{-1009, "No network connection"};
    else if (Forced(format)) error = AdError{-5001, "Load failure forced by the house network"};
    else if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= FillRate(format)) error = AdError{204, "No fill"};
    Post([this, done = std::move(done), error] {
        // The full-screen overlays are ready long before anyone asks to show one.
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) OverlayFor(f);
        // Null means filled. Otherwise the pointer refers to the error held by this task, so done
        // must copy what it wants to keep.
        done(error ? &*error : nullptr);
    }, LatencySeconds(format));
}

void HouseAdNetwork::SetWords(HouseAdText words) {
    words_ = std::move(words);
    // Overlays already built get the new words now; those built later take them from words_ in
    // OverlayFor.
    for (Ref<HouseAdOverlay>& ref : overlays_)
        if (HouseAdOverlay* o = ref.Get()) o->SetWords(words_);
}

HouseAdOverlay* HouseAdNetwork::OverlayFor(AdFormat format) {
    Ref<HouseAdOverlay>& ref = overlays_[size_t(format)];
    // Built on first use, and again if the earlier overlay no longer exists.
    if (!ref) ref = HouseAdOverlay::Build(format, words_);
    return ref.Get();
}

HouseAdOverlay* HouseAdNetwork::overlay() const { return overlay_.Get(); }

double HouseAdNetwork::RevenueUsd() const { return SettingDouble("ads.house.revenue", 0.002, 0, 1000); }

bool HouseAdNetwork::OpenFullScreen(AdFormat format, std::function<void()> onOpened,
                                    std::function<void(bool watched)> onClosed) {
    // Refuses while the last overlay shown is still open; on false, neither callback will run.
    if (HouseAdOverlay* o = overlay_.Get(); o && !o->closed()) return false;
    std::weak_ptr<bool> alive = alive_;
    HouseAdOverlay* overlay = OverlayFor(format);
    if (!overlay) return false;
    overlay->Show(ShowSeconds(format), NextPromo(), [this, alive, onClosed = std::move(onClosed)](bool watched) {
        // Checked before Post, which is a member call and needs this object to be alive. If the
        // network is gone, onClosed is not called.
        if (auto a = alive.lock(); !a || !*a) return;
        // The app comes back to the front, then the ad reports its close.
        Post([onClosed, watched] {
            if (Runtime* r = Runtime::Current()) r->Pause(false);
            if (onClosed) onClosed(watched);
        });
    });
    // Remembered so that the check at the top can refuse another ad until this one has closed.
    overlay_ = overlay;
    // The ad covers the app: it is paused before the ad reports itself displayed.
    Post([onOpened = std::move(onOpened)] {
        if (Runtime* r = Runtime::Current()) r->Pause(true);
        if (onOpened) onOpened();
    });
    return true;
}

}  // namespace pw
