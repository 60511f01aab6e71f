/*
 * Serves full-screen ads and banner or MREC views by unit id, keeping each unit's state in one of
 * two maps and reporting through event sets shared by format. Loads ask the network for a fill,
 * and the answer updates the unit before any handler runs. A full-screen unit must be loaded again
 * after each ad that opens, while a view must be created first and then keeps its canvas through
 * hiding and reloading. UpdateView is where a view's wanted and loaded flags become something on
 * screen and a paid event.
 */
#include "engine/local/HouseMediationClient.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/local/HouseAdArt.h"
#include "engine/local/HouseAdNetwork.h"
#include "engine/ui/Canvas.h"

namespace pw {

namespace {

const char* MediationFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Mrec: return "MREC";
        case AdFormat::AppOpen: return "APPOPEN";
    }
    return "";
}

// A copy of the handler, so a handler that subscribes anew cannot destroy itself mid-call.
template <class Fn, class... Args>
void Fire(const Fn& handler, Args&&... args) {
    Fn copy = handler;
    if (copy) copy(std::forward<Args>(args)...);
}

// The mediation service's phone banner: 50 dp on a 360 dp wide screen.
HouseAdArt::BannerShape MediationBanner() {
    HouseAdArt::BannerShape shape;
    // A dp is 1080 / 360 = 3 canvas units here, so the strip is 150 units high.
    shape.height = 50.0f * 1080.0f / 360.0f;
    return shape;
}

}  // namespace

HouseMediationClient::HouseMediationClient(HouseAdNetwork& network) : network_(network) {}

// The view canvases are kept across scene loads, so they have to be destroyed here explicitly.
HouseMediationClient::~HouseMediationClient() {
    for (auto& [unit, v] : views_)
        if (GameObject* go = v.view.Get()) Object::Destroy(go);
}

void HouseMediationClient::SetInitializedCallback(std::function<void(const MediationConfiguration&)> onInitialized) {
    onInitialized_ = std::move(onInitialized);
}

void HouseMediationClient::Initialize(const std::string& accountKey) {
    // The key is a secret: it is checked for presence only, never logged.
    if (accountKey.empty())
        Log::Info("[ads] ads.mediation_key is empty; the house network serves without an account.");
    // Calls made during the delay or after it do nothing, so the callback runs once at most.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    // The task uses a plain this: the network owns this client, and Post drops its tasks once the
    // network is gone.
    network_.Post([this] {
        initializing_ = false;
        initialized_ = true;
        configuration_.countryCode = "US";
        // The callback is read now, not when Initialize was called, so one set during the delay is
        // still called. The flags are already updated when it runs.
        Fire(onInitialized_, configuration_);
    }, 0.1);
}

// Returns a reference that callers look up when an event is due, so handlers subscribed after a
// load began still receive its answer.
MediationAdEvents& HouseMediationClient::EventsFor(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return interEvents_;
        case AdFormat::Rewarded: return rewardedEvents_;
        case AdFormat::Mrec: return mrecEvents_;
        default: return bannerEvents_;
    }
}

AdInfo HouseMediationClient::Info(AdFormat format, const std::string& unitId, double revenue) const {
    AdInfo info;
    info.adUnitId = unitId;
    info.networkName = HouseAdNetwork::kNetworkName;
    info.adFormat = MediationFormatLabel(format);
    info.revenue = revenue;
    info.creativeId = "house-" + std::string(AdFormatName(format));
    return info;
}

bool HouseMediationClient::IsReady(const std::string& unitId) const {
    auto it = fullScreen_.find(unitId);
    // Uses find so that asking about an unknown unit does not add an entry for it.
    return it != fullScreen_.end() && it->second.ready;
}

void HouseMediationClient::LoadFullScreen(AdFormat format, const std::string& unitId) {
    FullScreenUnit& unit = fullScreen_[unitId];
    // A unit that is loading or already holds an ad ignores the call and sends no event.
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    network_.RequestFill(format, [this, format, unitId](const AdError* error) {
        FullScreenUnit& u = fullScreen_[unitId];
        // Both flags are settled before a handler runs, so onLoaded may show the ad at once and
        // onLoadFailed may start another load without being stopped by the loading check.
        u.loading = false;
        u.ready = !error;
        if (error) Fire(EventsFor(format).onLoadFailed, unitId, *error);
        else Fire(EventsFor(format).onLoaded, unitId, Info(format, unitId));
    });
}

void HouseMediationClient::ShowFullScreen(AdFormat format, const std::string& unitId) {
    auto failDisplay = [this, format, unitId](const char* why) {
        // Posted rather than called directly, so the failure handler does not run inside the
        // game's own call to show.
        network_.Post([this, format, unitId, why] {
            Fire(EventsFor(format).onDisplayFailed, unitId, AdError{-4205, why}, Info(format, unitId));
        });
    };
    FullScreenUnit& unit = fullScreen_[unitId];
    // A unit never loaded gets a fresh entry from the lookup above and ends here as well.
    if (!unit.ready) return failDisplay("Ad not ready");
    const bool opened = network_.OpenFullScreen(
        format,
        [this, format, unitId] {
            Fire(EventsFor(format).onDisplayed, unitId, Info(format, unitId));
            Fire(EventsFor(format).onRevenuePaid, unitId, Info(format, unitId, network_.RevenueUsd()));
        },
        [this, format, unitId](bool watched) {
            // The reward comes before onHidden, so the game already knows of it when the ad
            // reports closing. A rewarded ad skipped early sends onHidden alone.
            if (format == AdFormat::Rewarded && watched)
                Fire(rewardedEvents_.onRewardReceived, unitId, std::string("reward"), 1, Info(format, unitId));
            Fire(EventsFor(format).onHidden, unitId, Info(format, unitId));
        });
    if (!opened) return failDisplay("Another ad is on screen");
    // The ad is spent only once its overlay opened. After a refusal the unit stays ready and can
    // be shown again without a new load.
    unit.ready = false;
}

void HouseMediationClient::CreateView(AdFormat format, const std::string& unitId, AdPosition /*position*/) {
    ViewUnit& unit = views_[unitId];
    // The old canvas must go before the reset below, which drops the only reference this unit has
    // to it. Creating a unit again therefore starts it hidden, unloaded and unpaid.
    if (GameObject* go = unit.view.Get()) Object::Destroy(go);
    unit = ViewUnit{};
    unit.format = format;
}

HouseMediationClient::ViewUnit* HouseMediationClient::FindView(AdFormat format, const std::string& unitId,
                                                               const char* action) {
    auto it = views_.find(unitId);
    // An id created as another format counts as missing: a banner's id used for an MREC call logs
    // the warning and yields null.
    if (it == views_.end() || it->second.format != format) {
        Log::Warning(std::string("[ads] Cannot ") + action + " " + AdFormatName(format) + " unit \"" + unitId +
                     "\": it was never created. Create it first.");
        return nullptr;
    }
    return &it->second;
}

void HouseMediationClient::SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                                   const std::string& value) {
    // Any value other than "true" turns the adaptive flag off, and other keys are ignored.
    if (ViewUnit* unit = FindView(AdFormat::Banner, unitId, "configure"))
        if (key == "adaptive_banner") unit->adaptive = value == "true";
}

void HouseMediationClient::SetBannerBackgroundColor(const std::string& unitId, AdColor /*color*/) {
    // Called for the warning it logs when the unit was never created.
    FindView(AdFormat::Banner, unitId, "colour");
}

void HouseMediationClient::LoadView(AdFormat format, const std::string& unitId) {
    ViewUnit* unit = FindView(format, unitId, "load");
    if (!unit || unit->loading) return;
    unit->loading = true;
    network_.RequestFill(format, [this, format, unitId](const AdError* error) {
        auto it = views_.find(unitId);
        if (it == views_.end()) return;
        ViewUnit& u = it->second;
        u.loading = false;
        // A failed reload leaves the loaded flag as it was, so an ad already on screen stays
        // there.
        if (error) {
            Fire(EventsFor(format).onLoadFailed, unitId, *error);
            return;
        }
        u.loaded = true;
        // Each fill earns its own payment. A view on screen through three fills is paid three
        // times, on the same canvas.
        u.paidForLoad = false;
        // Runs before onLoaded, so a view already asked for is on screen when the handler hears of
        // the load.
        UpdateView(unitId, u);
        Fire(EventsFor(format).onLoaded, unitId, Info(format, unitId));
    });
}

void HouseMediationClient::SetViewVisible(AdFormat format, const std::string& unitId, bool visible) {
    ViewUnit* unit = FindView(format, unitId, visible ? "show" : "hide");
    if (!unit) return;
    // Remembered even when nothing has loaded yet; the fill's answer then shows the view through
    // UpdateView.
    unit->wanted = visible;
    UpdateView(unitId, *unit);
}

void HouseMediationClient::UpdateView(const std::string& unitId, ViewUnit& unit) {
    const bool show = unit.wanted && unit.loaded;
    GameObject* go = unit.view.Get();
    if (show && !go) {
        // Returns before the payment step, so a view that cannot be built is not paid for and is
        // tried again at the next update.
        if (!Runtime::Current()) return;
        Canvas* canvas = unit.format == AdFormat::Mrec
                             ? HouseAdArt::BuildMrec("HouseMrec", network_.NextPromo())
                             : HouseAdArt::BuildBanner("HouseMediationBanner", network_.NextPromo(), MediationBanner(),
                                                       [this, unitId] {
                                                           Fire(EventsFor(AdFormat::Banner).onClicked, unitId,
                                                                Info(AdFormat::Banner, unitId, 0));
                                                       });
        if (!canvas) return;
        go = canvas->gameObject();
        if (Runtime* r = Runtime::Current()) r->DontDestroyOnLoad(go);
        unit.view = go;
    }
    // Hiding only deactivates the canvas, so showing it again brings back the same promo.
    if (go) go->SetActive(show);
    if (show && !unit.paidForLoad) {
        // Set before posting, so further updates in the same frame do not queue a second payment.
        unit.paidForLoad = true;
        const AdFormat format = unit.format;
        // Captures the format and id by value, since CreateView may have reset the unit by the
        // time this runs.
        network_.Post([this, format, unitId] {
            Fire(EventsFor(format).onRevenuePaid, unitId, Info(format, unitId, network_.RevenueUsd()));
        });
    }
}

bool HouseMediationClient::IsViewVisible(const std::string& unitId) const {
    auto it = views_.find(unitId);
    if (it == views_.end()) return false;
    GameObject* go = it->second.view.Get();
    // Reads the canvas itself rather than the wanted flag, so a view asked for but not yet filled
    // counts as not visible.
    return go && go->activeSelf();
}

}  // namespace pw
