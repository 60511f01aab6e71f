#pragma once
// The desktop's analytics, remote-settings and crash-reporting client: events as JSON lines in
// analytics.jsonl (and posted in batches when a collector address is set), remote values from
// remote_config.json or an address, crash reports in crash.log. Completions reach the frame
// loop through the main-thread queue.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "engine/local/AnalyticsFileLog.h"
#include "engine/local/AnalyticsUploader.h"
#include "engine/local/RemoteConfigFetcher.h"
#include "engine/services/AnalyticsClient.h"

namespace pw {

class MainThreadQueue;

class LocalAnalytics : public AnalyticsClient {
public:
    struct Options {
        std::filesystem::path eventsFile;  // analytics.jsonl
        std::filesystem::path remoteFile;  // remote_config.json
        std::filesystem::path crashFile;   // crash.log
        std::string collectorUrl;          // analytics.collector_url
        std::string remoteUrl;             // remote_config.url
        bool available = true;             // analytics.available
        AnalyticsUploader::Options upload;
        double remoteTimeoutSeconds = 5.0;
        // How long the fetch takes in a headless run (its simulated clock).
        double remoteLatencySeconds = 0.3;
    };
    // The files in Paths::DataDir()/ConfigDir(), the rest from Settings.
    static Options FromSettings();

    explicit LocalAnalytics(MainThreadQueue& queue);
    LocalAnalytics(MainThreadQueue& queue, Options options);
    ~LocalAnalytics() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    using AnalyticsClient::LogEvent;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetSessionTimeout(double seconds) override { sessionTimeout_ = seconds; }
    void SetDefaults(const RemoteDefaults& defaults, std::function<void(bool)> done) override;
    void Fetch(double cacheSeconds, std::function<void(FetchStatus)> done) override;
    void Activate(std::function<void(bool)> done) override;
    void FetchAndActivate(std::function<void(bool)> done) override;
    RemoteValue GetValue(std::string_view key) const override;
    void SetReportUncaughtExceptionsAsFatal(bool on) override;
    void RecordException(std::string_view what) override;
    void CrashLog(std::string_view message) override;

    // One event as its JSON line (time, name, parameters with their types), written over `line`
    // so its storage is reused: logging an event during play allocates nothing. Invalid UTF-8
    // becomes U+FFFD; a number that is not finite is written as null.
    static void WriteEventLine(std::string& line, std::string_view localTime, std::string_view name,
                               std::span<const AnalyticsParameter> parameters);
    AnalyticsUploader* uploader() { return uploader_.get(); }
    const Options& options() const { return options_; }

protected:
    // How the remote document is fetched and an event line is passed on to the collector; a
    // front-end without threads replaces both. `done` must run on the frame loop.
    virtual void StartFetch(const std::string& url, const std::filesystem::path& file,
                            std::function<void(RemoteConfigFetcher::Result)> done);
    virtual void SendEvent(std::string_view line);
    MainThreadQueue& queue() { return queue_; }

private:
    // Keeps the members whose type fits; returns false when the document is not a JSON object.
    bool TakeDocument(const std::string& body, const std::string& source);

    MainThreadQueue& queue_;
    Options options_;
    AnalyticsFileLog file_;
    std::unique_ptr<AnalyticsUploader> uploader_;
    RemoteConfigFetcher fetcher_;
    RemoteDefaults defaults_;
    std::map<std::string, nlohmann::json> fetched_, active_;
    std::map<std::string, std::string> userProperties_;
    double sessionTimeout_ = 1800;
    static constexpr size_t kLineRoom = 1024;  // an event line is far shorter
    std::string line_;                         // the event being logged
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pw
