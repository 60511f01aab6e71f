/*
 * Scripts the ad, analytics and notification clients so that a test controls what the game sees. A
 * call from the game mostly changes counters, flags and lists and returns, while the test's
 * Complete, Fail, Fire and Answer calls later run the stored callbacks on the same stack. State is
 * updated before a callback runs, because the callback may call straight back into the same fake.
 * The mediation fake stores one set of handlers per format, whereas the ad network fake queues one
 * completion per load. The FakeServices constructor puts the whole set into pw::Services, and its
 * destructor resets that registry.
 */
#include "support/FakeServices.h"

#include <algorithm>
#include <stdexcept>

namespace pwtest {

namespace {
// A copy of the handler, so a handler that subscribes anew cannot destroy itself mid-call.
template <class Fn, class... Args>
void Fire(const Fn& handler, Args&&... args) {
    Fn copy = handler;
    // Calling an empty std::function throws, so an event that nobody subscribed to is skipped
    // here.
    if (copy) copy(std::forward<Args>(args)...);
}
}  // namespace

// --- FakeMediationClient ---

const char* FakeMediationClient::NameOf(const Format& f) const {
    // Formats are told apart by address, so f must be one of this client's own four members. A
    // copy would match none of the first three and be logged as MRec.
    if (&f == &inter) return "Interstitial";
    if (&f == &rewarded) return "RewardedAd";
    if (&f == &banner) return "Banner";
    return "MRec";
}

void FakeMediationClient::Load(Format& f, const std::string& unit) {
    f.loads++;
    f.lastUnit = unit;
    // No result is reported here. The load stays open until the test calls CompleteLoad or
    // FailLoad, and both report under the unit kept in lastUnit.
    calls.push_back(std::string("Load") + NameOf(f) + ":" + unit);
}

void FakeMediationClient::Show(Format& f, const std::string& unit) {
    calls.push_back(std::string("Show") + NameOf(f) + ":" + unit);
    // The attempt is already in calls when this throws, but shows and ready keep their values, so
    // a refused show leaves the ad ready.
    if (throwOnShow) throw std::runtime_error("show refused");
    f.shows++;
    // A shown ad is used up: ready stays false until the next CompleteLoad. No event is sent from
    // here, so the test follows with FireDisplayed, FireHidden and the like.
    f.ready = false;
}

void FakeMediationClient::CreateBanner(const std::string& unit, pw::AdPosition p) {
    banner.created = true, banner.position = p, banner.lastUnit = unit;
    calls.push_back("CreateBanner:" + unit);
}

void FakeMediationClient::ShowBanner(const std::string& unit) {
    calls.push_back("ShowBanner:" + unit);
    banner.visible = true;
}

void FakeMediationClient::HideBanner(const std::string& unit) {
    calls.push_back("HideBanner:" + unit);
    banner.visible = false;
}

void FakeMediationClient::CreateMRec(const std::string& unit, pw::AdPosition p) {
    mrec.created = true, mrec.position = p, mrec.lastUnit = unit;
    calls.push_back("CreateMRec:" + unit);
}

void FakeMediationClient::ShowMRec(const std::string& unit) {
    calls.push_back("ShowMRec:" + unit);
    // Throwing before the flag changes leaves visible as it was. HideMRec does the same, so an
    // MREC whose hide is refused still counts as visible.
    if (throwOnShow) throw std::runtime_error("mrec refused");
    mrec.visible = true;
}

void FakeMediationClient::HideMRec(const std::string& unit) {
    calls.push_back("HideMRec:" + unit);
    if (throwOnShow) throw std::runtime_error("mrec refused");
    mrec.visible = false;
}

pw::AdInfo FakeMediationClient::InfoFor(const Format& f) const {
    pw::AdInfo info;
    // The unit comes from the last load or create call for this format, and is empty if there was
    // none.
    info.adUnitId = f.lastUnit;
    info.networkName = "HouseNet";
    info.adFormat = &f == &inter ? "INTER" : &f == &rewarded ? "REWARDED" : &f == &banner ? "BANNER" : "MREC";
    return info;
}

void FakeMediationClient::CompleteInitialization() {
    // Set before the callback, so that a handler asking IsInitialized() already gets true.
    initialized = true;
    Fire(onInit, config);
}

void FakeMediationClient::CompleteLoad(Format& f) {
    // Ready goes up before the event, so an onLoaded handler may show the ad at once. That show
    // sets ready back to false, and nothing here overwrites it afterwards.
    f.ready = true;
    Fire(f.events.onLoaded, f.lastUnit, InfoFor(f));
}

void FakeMediationClient::FailLoad(Format& f, int code, std::string message) {
    f.ready = false;
    Fire(f.events.onLoadFailed, f.lastUnit, pw::AdError{code, std::move(message)});
}

void FakeMediationClient::FireDisplayed(Format& f) {
    Fire(f.events.onDisplayed, f.lastUnit, InfoFor(f));
}

void FakeMediationClient::FireDisplayFailed(Format& f, int code, std::string message) {
    Fire(f.events.onDisplayFailed, f.lastUnit, pw::AdError{code, std::move(message)}, InfoFor(f));
}

void FakeMediationClient::FireClicked(Format& f) {
    Fire(f.events.onClicked, f.lastUnit, InfoFor(f));
}

void FakeMediationClient::FireHidden(Format& f) {
    Fire(f.events.onHidden, f.lastUnit, InfoFor(f));
}

void FakeMediationClient::FireReward() {
    // Only the reward event is sent. A test playing a whole rewarded ad fires displayed and hidden
    // itself, in the order it wants to try.
    Fire(rewarded.events.onRewardReceived, rewarded.lastUnit, "coins", 1, InfoFor(rewarded));
}

void FakeMediationClient::FireRevenue(Format& f, double revenue, std::string network) {
    // Revenue, network and placement are filled in on a local copy, so they appear in this event
    // only and not in later ones.
    pw::AdInfo info = InfoFor(f);
    info.revenue = revenue;
    info.networkName = std::move(network);
    info.placement = "house";
    Fire(f.events.onRevenuePaid, f.lastUnit, info);
}

// --- FakeFullScreenAd ---

void FakeFullScreenAd::FirePaid(int64_t micros) {
    // The amount is in millionths of the currency, so FirePaid(1500000) reports 1.50 USD.
    if (!destroyed) Fire(events.onPaid, pw::AdValue{micros, "USD", 1});
}
void FakeFullScreenAd::FireOpened() {
    if (!destroyed) Fire(events.onOpened);
}
void FakeFullScreenAd::FireClosed() {
    if (!destroyed) Fire(events.onClosed);
}
void FakeFullScreenAd::FireFailedToOpen(std::string message) {
    if (!destroyed) Fire(events.onFailedToOpen, pw::AdError{1, std::move(message)});
}

// --- FakeAdNetworkClient ---

void FakeAdNetworkClient::LoadInterstitial(const std::string& unit, const pw::AdRequest&, LoadCompletion done) {
    loads[pw::AdFormat::Interstitial]++;
    // The completion waits in the queue and the request's contents are dropped. Both kinds of load
    // share this one queue, told apart by format.
    pending.push_back({pw::AdFormat::Interstitial, unit, std::move(done)});
}

void FakeAdNetworkClient::LoadAppOpenAd(const std::string& unit, const pw::AdRequest&, LoadCompletion done) {
    loads[pw::AdFormat::AppOpen]++;
    pending.push_back({pw::AdFormat::AppOpen, unit, std::move(done)});
}

std::shared_ptr<pw::NetworkBannerView> FakeAdNetworkClient::CreateBannerView(const std::string& unit, pw::AdSize,
                                                                             pw::AdPosition) {
    // The fake and the caller share ownership, so a test can still inspect a view after the game
    // has let go of it. Size and position are not recorded.
    banners.push_back(std::make_shared<FakeBannerView>(unit));
    return banners.back();
}

void FakeAdNetworkClient::CompleteInitialization() {
    initialized = true;
    Fire(onInit);
}

bool FakeAdNetworkClient::TakePending(pw::AdFormat format, Pending& out) {
    // New loads are added at the back, so the first match is the oldest. With interstitial A,
    // app-open B and interstitial C waiting, taking an interstitial yields A and leaves B and C.
    auto it = std::find_if(pending.begin(), pending.end(), [format](const Pending& p) { return p.format == format; });
    if (it == pending.end()) return false;
    out = std::move(*it);
    // The entry leaves the queue before its completion runs, so a completion that starts another
    // load only adds a new entry and is not answered twice.
    pending.erase(it);
    return true;
}

std::shared_ptr<FakeFullScreenAd> FakeAdNetworkClient::CompleteLoad(pw::AdFormat format) {
    Pending p;
    if (!TakePending(format, p)) return nullptr;
    auto ad = std::make_shared<FakeFullScreenAd>(format, p.unit);
    // The game receives the same object that is returned to the test, so firing events on the
    // returned ad reaches the handlers the game set on it.
    if (p.done) p.done(ad, nullptr);
    return ad;
}

void FakeAdNetworkClient::FailLoad(pw::AdFormat format, std::string message) {
    Pending p;
    if (!TakePending(format, p)) return;
    const pw::AdError error{3, std::move(message)};
    // The error lives on this stack frame, so the completion must copy what it wants to keep
    // beyond the call.
    if (p.done) p.done(nullptr, &error);
}

int FakeAdNetworkClient::pendingLoads(pw::AdFormat format) const {
    return static_cast<int>(std::count_if(pending.begin(), pending.end(), [format](const Pending& p) { return p.format == format; }));
}

// --- FakeAnalyticsClient ---

const pw::AnalyticsParameter* FakeAnalyticsClient::Event::Find(std::string_view n) const {
    for (const auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

std::string FakeAnalyticsClient::Event::Text(const Event* e, std::string_view n) {
    // A null event is accepted so that the result of Last() can be passed straight in, even when
    // no such event was logged.
    const pw::AnalyticsParameter* p = e ? e->Find(n) : nullptr;
    if (!p) return "-";
    if (auto* s = std::get_if<std::string>(&p->value)) return *s;
    if (auto* i = std::get_if<int64_t>(&p->value)) return std::to_string(*i);
    // The parameter exists but holds neither a string nor an integer, which keeps this case apart
    // from the "-" of a missing one.
    return "?";
}

void FakeAnalyticsClient::CheckAndFixDependencies(std::function<void(pw::DependencyStatus)> done) {
    if (deferred) pendingChecks_.push_back(std::move(done));
    else if (done) done(dependencyStatus);
}

void FakeAnalyticsClient::LogEvent(std::string_view name, std::span<const pw::AnalyticsParameter> p) {
    // Name and parameters arrive as views of the caller's memory, so both are copied to outlive
    // the call.
    events.push_back({std::string(name), std::vector<pw::AnalyticsParameter>(p.begin(), p.end())});
}

void FakeAnalyticsClient::SetDefaults(const pw::RemoteDefaults& d, std::function<void(bool)> done) {
    // Replaces the whole earlier set; keys missing from the new one lose their default.
    defaults_ = d;
    if (done) done(true);
}

void FakeAnalyticsClient::Fetch(double cacheSeconds, std::function<void(pw::FetchStatus)> done) {
    fetches++;
    lastCacheSeconds = cacheSeconds;
    if (deferred) pendingFetches_.push_back(std::move(done));
    else {
        // Fetched values are only staged: GetValue does not see them until Activate. A failed
        // fetch leaves the earlier staged values in place.
        if (fetchStatus == pw::FetchStatus::Success) fetched_ = remote;
        if (done) done(fetchStatus);
    }
}

void FakeAnalyticsClient::Activate(std::function<void(bool)> done) {
    // Compared before active_ is overwritten. The first activation reports true even with nothing
    // fetched; a second one without a new fetch in between reports false.
    const bool changed = active_ != fetched_ || !activated_;
    active_ = fetched_;
    activated_ = true;
    if (done) done(changed);
}

void FakeAnalyticsClient::FetchAndActivate(std::function<void(bool)> done) {
    // Going through Fetch means deferred applies here too, and the call is counted with a cache
    // time of 0. Activation comes before done, so the callback already reads the new values. It is
    // told whether the fetch succeeded, not whether anything changed.
    Fetch(0, [this, done](pw::FetchStatus s) {
        if (s == pw::FetchStatus::Success) Activate(nullptr);
        if (done) done(s == pw::FetchStatus::Success);
    });
}

void FakeAnalyticsClient::AnswerDependencies() {
    // The waiting list is emptied before any callback runs. A callback that asks again is queued
    // for the next answer instead of growing the vector being walked.
    auto checks = std::move(pendingChecks_);
    pendingChecks_.clear();
    for (auto& done : checks)
        if (done) done(dependencyStatus);
}

void FakeAnalyticsClient::AnswerFetch(pw::FetchStatus status) {
    auto fetchesWaiting = std::move(pendingFetches_);
    pendingFetches_.clear();
    // The service's values are read at answer time, so a test may change remote while a fetch is
    // waiting. One answer serves every waiting fetch, and it uses the status passed in, not
    // fetchStatus.
    if (status == pw::FetchStatus::Success) fetched_ = remote;
    for (auto& done : fetchesWaiting)
        if (done) done(status);
}

pw::RemoteValue FakeAnalyticsClient::GetValue(std::string_view key) const {
    const std::string k(key);
    // An activated value wins over a default for the same key, and the source tells the caller
    // which of the two it got.
    if (auto it = active_.find(k); it != active_.end()) return {it->second, pw::RemoteValue::Source::Remote};
    if (auto it = defaults_.find(k); it != defaults_.end()) {
        std::string text = std::visit(
            [](const auto& v) -> std::string {
                using V = std::decay_t<decltype(v)>;
                // Booleans need their own branch because std::to_string(true) would give "1".
                // Floating-point numbers come out with six decimals, so 0.5 reads "0.500000".
                if constexpr (std::is_same_v<V, std::string>) return v;
                else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
                else return std::to_string(v);
            },
            it->second);
        return {text, pw::RemoteValue::Source::Default};
    }
    return {};
}

int FakeAnalyticsClient::Count(std::string_view name) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [name](const Event& e) { return e.name == name; }));
}

const FakeAnalyticsClient::Event* FakeAnalyticsClient::Last(std::string_view name) const {
    // Searches from the newest event backwards. The result points into events, so the next
    // LogEvent may invalidate it.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<std::string> FakeAnalyticsClient::Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}

// --- FakeNotificationClient ---

int FakeNotificationClient::Schedule(const pw::LocalNotification& n, const std::string& channelId) {
    // A notification for an unregistered channel is refused with -1 and uses up no id.
    if (!HasChannel(channelId)) return -1;
    scheduled.push_back({nextId, channelId, n});
    return nextId++;
}

void FakeNotificationClient::Cancel(int id) {
    // Every request is noted, even for an id that is not scheduled, so a test can see cancels that
    // had no effect.
    cancelled.push_back(id);
    std::erase_if(scheduled, [id](const pw::ScheduledNotification& s) { return s.id == id; });
}

std::vector<pw::ScheduledNotification> FakeNotificationClient::Scheduled() const {
    // Sorts a copy by fire time, then by id for equal times; the public scheduled list keeps the
    // order in which the calls came.
    auto list = scheduled;
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.notification.fireTime != b.notification.fireTime ? a.notification.fireTime < b.notification.fireTime
                                                                  : a.id < b.id;
    });
    return list;
}

// --- FakeServices ---

FakeServices::FakeServices() {
    // Clears the registry first, so the test starts from the same state whatever was installed
    // before.
    pw::Services::Reset();
    pw::Services::SetMediation(&mediation);
    pw::Services::SetAdNetwork(&network);
    pw::Services::SetAnalytics(&analytics);
    pw::Services::SetNotifications(&notifications);
    pw::Services::SetDevice(&device);
}

// The destructor body runs while the member fakes still exist, so the registry is reset before the
// objects it was given go away.
FakeServices::~FakeServices() { pw::Services::Reset(); }

}  // namespace pwtest
