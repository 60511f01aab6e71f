/*
 * Records analytics events and serves remote settings. An event becomes one JSON line that goes to
 * the local file and, when a collector address was accepted, to the uploader. Settings pass
 * through three stores: defaults_, fetched_ from the latest accepted document, and active_, which
 * changes only on activation and is what GetValue reads first. Results reach callers through the
 * main thread queue, and each callback holds a weak reference to alive_ so that it is dropped once
 * this object is gone. Defaults belong before a fetch, because the document is read against them.
 */
#include "platform/local/LocalAnalytics.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "platform/local/CrashReporter.h"
#include "platform/local/RemoteDocument.h"

namespace pw {

namespace {

// A string is returned bare because dump() would wrap it in quotes.
std::string TextOf(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

std::string TextOf(const RemoteDefaults::mapped_type& v) {
    // Formats a default the way the JSON overload formats a remote value, so a caller sees the
    // same text from either source: a bool gives "true" or "false", and a number its JSON form.
    return std::visit(
        [](const auto& x) -> std::string {
            using V = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<V, std::string>) return x;
            else if constexpr (std::is_same_v<V, bool>) return x ? "true" : "false";
            else return nlohmann::json(x).dump();
        },
        v);
}

}  // namespace

LocalAnalytics::Options LocalAnalytics::FromSettings() {
    Options o;
    o.eventsFile = Paths::DataDir() / "analytics.jsonl";
    o.remoteFile = Paths::ConfigDir() / "remote_config.json";
    o.crashFile = Paths::DataDir() / "crash.log";
    if (const Settings* s = Settings::Instance()) {
        o.collectorUrl = s->GetString("analytics.collector_url", "");
        o.remoteUrl = s->GetString("remote_config.url", "");
        o.available = s->GetBool("analytics.available", true);
        // The floor of 1 is applied while the value is still signed; a setting of -5 cast straight
        // to size_t would become a huge batch.
        o.upload.batchSize = size_t(std::max(1, s->GetInt("analytics.batch_size", int(o.upload.batchSize))));
        o.upload.attempts = std::max(1, s->GetInt("analytics.post_attempts", o.upload.attempts));
        o.remoteTimeoutSeconds = s->GetDouble("remote_config.timeout_s", o.remoteTimeoutSeconds, 0.1, 600);
        o.remoteLatencySeconds = s->GetDouble("remote_config.latency_s", o.remoteLatencySeconds, 0, 60);
    }
    return o;
}

LocalAnalytics::LocalAnalytics(MainThreadQueue& queue) : LocalAnalytics(queue, FromSettings()) {}

LocalAnalytics::LocalAnalytics(MainThreadQueue& queue, Options options)
    : queue_(queue), options_(std::move(options)), file_(options_.eventsFile),
      fetcher_(queue, options_.remoteTimeoutSeconds, options_.remoteLatencySeconds) {
    if (!options_.collectorUrl.empty()) {
        // A failed parse leaves uploader_ null, and SendEvent takes that as the sign to skip
        // uploading.
        if (auto address = HttpAddress::Parse(options_.collectorUrl))
            uploader_ = std::make_unique<AnalyticsUploader>(*address, options_.upload);
        else
            Log::Warning("[analytics] analytics.collector_url is not an http(s) address; events stay in the file only.");
    }
}

LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = options_.available ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    // A weak reference does not prolong this object's life; if it is destroyed before the queue
    // runs, lock() fails and done is not called.
    std::weak_ptr<bool> alive = alive_;
    queue_.Post([alive, done, status] {
        if (alive.lock() && done) done(status);
    });
}

// The ordered JSON type keeps time, name and params in the order they are added. Parameters go
// into an array rather than an object, so their order and any repeated names survive.
std::string LocalAnalytics::EventLine(std::string_view localTime, std::string_view name,
                                      const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["time"] = localTime;
    line["name"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const auto& p : parameters) {
        nlohmann::ordered_json item;
        item["name"] = p.name;
        item["type"] = p.TypeName();
        // Visiting stores the value in its own type, so a number stays a JSON number instead of
        // turning into text.
        std::visit([&item](const auto& v) { item["value"] = v; }, p.value);
        params.push_back(std::move(item));
    }
    line["params"] = std::move(params);
    // Invalid UTF-8 in a name or text must not throw out of an analytics call.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The file gets the line first, because the upload then moves the string away.
void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    std::string line = EventLine(Services::Device().Now().ToString(), name, parameters);
    file_.Append(line);
    SendEvent(std::move(line));
}

void LocalAnalytics::SendEvent(std::string line) {
    if (uploader_) uploader_->Enqueue(std::move(line));
}

void LocalAnalytics::StartFetch(const std::string& url, const std::filesystem::path& file,
                                std::function<void(RemoteConfigFetcher::Result)> done) {
    fetcher_.Fetch(url, file, std::move(done));
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    userProperties_[std::string(name)] = std::string(value);
}

// Replaces the whole set of defaults instead of merging into it, and reports success through the
// queue.
void LocalAnalytics::SetDefaults(const RemoteDefaults& defaults, std::function<void(bool)> done) {
    defaults_ = defaults;
    std::weak_ptr<bool> alive = alive_;
    queue_.Post([alive, done] {
        if (alive.lock() && done) done(true);
    });
}

// Parses into a local map first, so a rejected document leaves the previously fetched values
// untouched.
bool LocalAnalytics::TakeDocument(const std::string& body, const std::string& source) {
    RemoteDocument::Values values;
    if (!RemoteDocument::Read(body, defaults_, source, values)) return false;
    fetched_ = std::move(values);
    return true;
}

// A configured address takes precedence over the local file. The network check comes before that
// choice, so being offline fails a fetch from the file too. The cache time is ignored: each call
// made while online starts a new fetch.
void LocalAnalytics::Fetch(double /*cacheSeconds*/, std::function<void(FetchStatus)> done) {
    std::weak_ptr<bool> alive = alive_;
    if (!Services::Device().IsReachable()) {
        Log::Warning("[remote] No network; the remote settings fetch failed and the defaults stay.");
        queue_.Post([alive, done] {
            if (alive.lock() && done) done(FetchStatus::Failure);
        });
        return;
    }
    const std::string source = options_.remoteUrl.empty() ? options_.remoteFile.string() : options_.remoteUrl;
    StartFetch(options_.remoteUrl, options_.remoteFile, [this, alive, done, source](const RemoteConfigFetcher::Result& r) {
        // This test must come before TakeDocument, which uses members through the captured this
        // pointer.
        if (!alive.lock()) return;
        bool ok = r.ok;
        if (!ok) Log::Warning("[remote] Fetch failed: " + r.error + "; the defaults stay.");
        else ok = TakeDocument(r.body, source);
        if (done) done(ok ? FetchStatus::Success : FetchStatus::Failure);
    });
}

void LocalAnalytics::Activate(std::function<void(bool)> done) {
    // Compared before the copy, since afterwards the two would always match. fetched_ is copied,
    // not moved, so a second Activate with no fetch between reports false and keeps the values.
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    std::weak_ptr<bool> alive = alive_;
    queue_.Post([alive, done, changed] {
        if (alive.lock() && done) done(changed);
    });
}

// Capturing this is sound because Fetch runs its callback only after checking alive_. Unlike
// Activate, done receives whether the fetch succeeded, even when no value changed.
void LocalAnalytics::FetchAndActivate(std::function<void(bool)> done) {
    Fetch(0, [this, done](FetchStatus status) {
        const bool ok = status == FetchStatus::Success;
        if (ok) active_ = fetched_;
        if (done) done(ok);
    });
}

// With a default "speed" of 3 and a fetched 5, this returns "3" from Default until activation and
// "5" from Remote afterwards. A key in neither map gives an empty-constructed RemoteValue.
RemoteValue LocalAnalytics::GetValue(std::string_view key) const {
    const std::string k(key);
    if (auto it = active_.find(k); it != active_.end()) return {TextOf(it->second), RemoteValue::Source::Remote};
    if (auto it = defaults_.find(k); it != defaults_.end()) return {TextOf(it->second), RemoteValue::Source::Default};
    return {};
}

void LocalAnalytics::SetReportUncaughtExceptionsAsFatal(bool on) {
    if (on) CrashReporter::Install(options_.crashFile);
}

void LocalAnalytics::RecordException(std::string_view what) { CrashReporter::Append(options_.crashFile, "EXCEPTION", what); }

void LocalAnalytics::CrashLog(std::string_view message) { CrashReporter::Append(options_.crashFile, "LOG", message); }

}  // namespace pw
