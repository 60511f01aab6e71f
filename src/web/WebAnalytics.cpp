/*
 * Sends analytics events and fetches remote settings through asynchronous browser requests.
 * SendEvent queues a line, SendWhenDue chooses between posting now and waiting for the flush
 * timer, SendBatch posts one batch, and BatchDone either schedules a retry or clears the batch and
 * returns to SendWhenDue. inFlight_ holds this to one batch at a time, retry waits included.
 * Results go through the MainThreadQueue, and the batch and timer callbacks test alive_ before
 * touching the object, since they can outlive it.
 */
#include "web/WebAnalytics.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <fstream>
#include <utility>

#include "engine/Log.h"
#include "engine/local/HttpAddress.h"
#include "engine/services/MainThreadQueue.h"
#include "web/WebStorage.h"

namespace pw {
namespace {

// One request in flight: what it sends and what runs when it ends (on the frame loop).
struct Request {
    // The fetch reads the body through a pointer, so the string must live until the request ends.
    std::string body;
    std::function<void(emscripten_fetch_t*)> done;
};

// Serves as both the success and the error callback, so done has to judge by the status. done must
// also copy what it needs, because closing the fetch frees its data.
void Finished(emscripten_fetch_t* fetch) {
    auto* request = static_cast<Request*>(fetch->userData);
    if (request->done) request->done(fetch);
    emscripten_fetch_close(fetch);
    delete request;
}

void Start(const char* method, const std::string& url, double timeoutSeconds, Request* request) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    attr.onsuccess = &Finished;
    attr.onerror = &Finished;
    attr.userData = request;
    static const char* const kJson[] = {"Content-Type", "application/json", nullptr};
    if (!request->body.empty()) {
        attr.requestHeaders = kJson;
        attr.requestData = request->body.data();
        attr.requestDataSize = request->body.size();
    }
    emscripten_fetch(&attr, url.c_str());
}

LocalAnalytics::Options WithoutUploader(LocalAnalytics::Options options) {
    options.collectorUrl.clear();  // posted here, not by the desktop's uploader thread
    return options;
}

}  // namespace

WebAnalytics::WebAnalytics(MainThreadQueue& queue, Options options)
    : LocalAnalytics(queue, WithoutUploader(options)), upload_(options.upload) {
    // The base received a copy with the collector address cleared; options here still has it.
    if (options.collectorUrl.empty()) return;
    if (HttpAddress::Parse(options.collectorUrl))
        collector_ = options.collectorUrl;
    else
        Log::Warning("[analytics] analytics.collector_url is not an http(s) address; events stay in the file only.");
}

WebAnalytics::~WebAnalytics() = default;

void WebAnalytics::StartFetch(const std::string& url, const std::filesystem::path& file,
                              std::function<void(RemoteConfigFetcher::Result)> done) {
    MainThreadQueue& q = queue();
    if (url.empty()) {
        RemoteConfigFetcher::Result result = RemoteConfigFetcher::ReadFile(file);
        q.Post([done = std::move(done), result = std::move(result)] { done(result); });
        return;
    }
    if (!HttpAddress::Parse(url)) {
        q.Post([done = std::move(done)] { done({false, "", "remote_config.url is not an http(s) address"}); });
        return;
    }
    auto* request = new Request;
    request->done = [&q, done = std::move(done), url](emscripten_fetch_t* fetch) {
        RemoteConfigFetcher::Result r;
        // Tested before the plain 200 case, so an oversized answer is not copied into the result.
        if (fetch->status == 200 && fetch->numBytes > RemoteConfigFetcher::kMaxAnswerBytes) {
            r.error = "the answer from " + url + " is larger than " +
                      std::to_string(RemoteConfigFetcher::kMaxAnswerBytes) +
                      " bytes, far more than a remote settings document; it was refused";
        } else if (fetch->status == 200) {
            r.ok = true;
            r.body.assign(fetch->data, size_t(fetch->numBytes));
        } else if (fetch->status == 0) {
            r.error = "request to " + url + " failed (no answer, or the page may not read it)";
        } else {
            r.error = "request to " + url + " answered " + std::to_string(fetch->status);
        }
        q.Post([done, r = std::move(r)] { done(r); });
    };
    Start("GET", url, options().remoteTimeoutSeconds, request);
}

void WebAnalytics::SendEvent(std::string_view line) {
    // A string_view need not end in a zero byte, so its length is passed to bound the read.
    EM_ASM({ (Module.print || console.log)('[analytics] ' + UTF8ToString($0, $1)); }, line.data(), line.size());
    WebStorage::RequestSync();  // the line just went into analytics.jsonl
    if (collector_.empty()) return;
    waiting_.emplace_back(line);
    SendWhenDue();
}

// Posts at once when a full batch is waiting, otherwise arms a single flush timer. With batchSize
// 10, nine lines wait for the timer and the tenth triggers the post. During a post or its retries
// this does nothing, and BatchDone calls it again afterwards.
void WebAnalytics::SendWhenDue() {
    if (inFlight_ || waiting_.empty()) return;
    if (waiting_.size() >= upload_.batchSize) {
        SendBatch();
        return;
    }
    if (flushScheduled_) return;
    flushScheduled_ = true;
    std::weak_ptr<bool> alive = alive_;
    queue().PostDelayed(upload_.flushSeconds, [this, alive] {
        if (!alive.lock()) return;
        flushScheduled_ = false;
        if (!inFlight_ && !waiting_.empty()) SendBatch();
    });
}

void WebAnalytics::SendBatch() {
    if (batch_.empty()) {  // a new batch; a retry sends the same one again
        // With batchSize 10 and 13 lines waiting, 10 move to batch_ and 3 stay queued.
        const size_t n = std::min(waiting_.size(), upload_.batchSize);
        batch_.assign(std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.begin() + long(n)));
        waiting_.erase(waiting_.begin(), waiting_.begin() + long(n));
        attempt_ = 0;
        retrySeconds_ = upload_.firstRetrySeconds;
    }
    ++attempt_;
    inFlight_ = true;
    auto* request = new Request;
    request->body = "{\"events\":[";
    for (size_t i = 0; i < batch_.size(); ++i) {
        if (i) request->body += ',';
        request->body += batch_[i];
    }
    request->body += "]}";
    std::weak_ptr<bool> alive = alive_;
    const size_t count = batch_.size();
    MainThreadQueue& q = queue();
    request->done = [this, alive, count, &q](emscripten_fetch_t* fetch) {
        const bool sent = fetch->status >= 200 && fetch->status < 300;
        q.Post([this, alive, sent, count] {
            if (alive.lock()) BatchDone(sent, count);
        });
    };
    Start("POST", collector_, upload_.timeoutSeconds, request);
}

// Retries with a doubling wait until the attempts run out. With 3 attempts and a first wait of 2
// seconds, the retries come after 2 and 4 seconds, and a third failure gives the batch up.
void WebAnalytics::BatchDone(bool sent, size_t count) {
    inFlight_ = false;
    if (!sent && attempt_ < upload_.attempts) {
        std::weak_ptr<bool> alive = alive_;
        const double wait = retrySeconds_;
        retrySeconds_ *= 2;
        // Set again for the length of the wait, so new events only queue up and SendWhenDue cannot
        // start a second post.
        inFlight_ = true;
        queue().PostDelayed(wait, [this, alive] {
            if (alive.lock()) SendBatch();
        });
        return;
    }
    if (!sent)
        Log::Warning("[analytics] Could not post " + std::to_string(count) +
                     " events to the collector; they stay in analytics.jsonl only. Check analytics.collector_url.");
    // SendBatch takes new lines only when batch_ is empty, so it is cleared before the next send,
    // whether the batch was delivered or given up.
    batch_.clear();
    SendWhenDue();
}

}  // namespace pw
