#pragma once
// The analytics and remote-settings client in a browser page, where no thread can be started:
// the desktop client's event file, remote values and crash log, with each event line also
// written to the browser console, event batches posted to the collector and the remote
// document fetched with emscripten_fetch. Completions reach the frame loop through its queue.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/local/LocalAnalytics.h"

namespace pw {

class WebAnalytics : public LocalAnalytics {
public:
    WebAnalytics(MainThreadQueue& queue, Options options);
    ~WebAnalytics() override;

protected:
    void StartFetch(const std::string& url, const std::filesystem::path& file,
                    std::function<void(RemoteConfigFetcher::Result)> done) override;
    void SendEvent(std::string_view line) override;

private:
    void SendWhenDue();
    void SendBatch();
    void BatchDone(bool sent, size_t count);

    std::string collector_;  // analytics.collector_url; empty: events stay in the file
    AnalyticsUploader::Options upload_;
    std::deque<std::string> waiting_;
    bool inFlight_ = false, flushScheduled_ = false;
    int attempt_ = 0;
    double retrySeconds_ = 0;
    std::vector<std::string> batch_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pw
