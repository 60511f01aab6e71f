// Servers that answer too slowly or too much: every network wait ends at its deadline, quitting
// waits a bounded time whatever the collector does, and an answer far larger than a remote
// settings document is refused instead of filling memory.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/local/AnalyticsUploader.h"
#include "engine/local/RemoteConfigFetcher.h"
#include "engine/services/MainThreadQueue.h"
#include "support/LoopbackServer.h"
#include "support/TrickleServer.h"

namespace pwtest {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Runs `work` on a thread of its own; the seconds it took, or nothing when it is still running
// after `limit` (the server is then stopped, which lets the work go, so the test can end).
template <class F>
std::optional<double> TimeBounded(TrickleServer& server, double limit, F work) {
    const auto start = Clock::now();
    auto done = std::async(std::launch::async, std::move(work));
    if (done.wait_for(std::chrono::duration<double>(limit)) == std::future_status::ready) return SecondsSince(start);
    server.Stop();
    done.wait();
    return std::nullopt;
}

template <class F>
bool WaitFor(F condition, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(SlowServerTest, QuittingWaitsABoundedTimeWhileTheCollectorTrickles) {
    TrickleServer server;
    pw::AnalyticsUploader::Options options;
    options.timeoutSeconds = 60;  // far off: it is quitting that has to end the post
    options.quitSeconds = 0.5;
    auto uploader = std::make_unique<pw::AnalyticsUploader>(*pw::HttpAddress::Parse(server.Url("/collect")), options);
    uploader->Enqueue(R"({"name":"level_start"})");
    uploader->Flush();
    ASSERT_TRUE(WaitFor([&] { return server.connections() > 0; }, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the post is under way
    const auto took = TimeBounded(server, 5, [&] { uploader.reset(); });
    ASSERT_TRUE(took) << "quitting still waited for the collector after 5 s";
    EXPECT_LT(*took, options.quitSeconds + 0.5);
}

TEST(SlowServerTest, APostToATricklingCollectorEndsAtItsDeadline) {
    TrickleServer server;
    pw::AnalyticsUploader::Options options;
    options.timeoutSeconds = 0.5;
    options.attempts = 1;
    pw::AnalyticsUploader uploader(*pw::HttpAddress::Parse(server.Url("/collect")), options);
    uploader.Enqueue(R"({"name":"level_start"})");
    uploader.Flush();
    ASSERT_TRUE(WaitFor([&] { return server.connections() > 0; }, 5));
    // One attempt, cut at its deadline: the worker is free for the next batch, which connects again.
    uploader.Enqueue(R"({"name":"level_end"})");
    uploader.Flush();
    EXPECT_TRUE(WaitFor([&] { return server.connections() > 1; }, 3));
    EXPECT_EQ(uploader.delivered(), 0u);
    server.Stop();  // so that a post still under way ends, and the test with it
}

TEST(SlowServerTest, AFetchFromATricklingServerEndsAtItsTimeout) {
    TrickleServer server;
    pw::RemoteConfigFetcher::Result result;
    const auto took = TimeBounded(server, 5, [&] { result = pw::RemoteConfigFetcher::Get(server.Url("/rc"), 1.0); });
    ASSERT_TRUE(took) << "the fetch was still reading after 5 s";
    EXPECT_GE(*took, 0.9);
    EXPECT_LT(*took, 1.5);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("no whole answer within"), std::string::npos) << result.error;
}

// On a simulated clock the frame waits for the worker at the answer's latency: for a server that
// never finishes, that wait ends with the fetch's time-out and the answer is a failure.
TEST(SlowServerTest, ASimulatedClockWaitsForAFetchNoLongerThanItsTimeout) {
    TrickleServer server;
    pw::MainThreadQueue queue;
    double now = 0;
    queue.SetClock([&] { return now; });
    queue.SetSimulated(true);
    std::optional<pw::RemoteConfigFetcher::Result> answer;
    {
        pw::RemoteConfigFetcher fetcher(queue, 1.0, 0.3);
        fetcher.Fetch(server.Url("/rc"), {}, [&](pw::RemoteConfigFetcher::Result r) { answer = std::move(r); });
        now = 0.3;
        const auto took = TimeBounded(server, 5, [&] { queue.Drain(); });
        ASSERT_TRUE(took) << "the frame was still waiting for the worker after 5 s";
        EXPECT_LT(*took, 2.0 + pw::RemoteConfigFetcher::kStopWaitSeconds);
    }
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok);
}

TEST(SlowServerTest, AnAnswerFarLargerThanASettingsDocumentIsRefused) {
    pwtest::LoopbackServer http;
    const std::string big(pw::RemoteConfigFetcher::kMaxAnswerBytes + 1, ' ');
    http.server.Get("/sized", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}" + big, "application/json");
    });
    // No length given: the answer is only known to be too large once that much has come.
    http.server.Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [&](size_t, httplib::DataSink& sink) {
            sink.write("{}", 2);
            for (size_t sent = 0; sent < big.size(); sent += 64 * 1024)
                if (!sink.write(big.data(), 64 * 1024)) return false;
            sink.done();
            return true;
        });
    });
    http.server.Get("/fits", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"inter_time": 30})", "application/json");
    });
    for (const char* path : {"/sized", "/chunked"}) {
        const auto r = pw::RemoteConfigFetcher::Get(http.Url(path), 5.0);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_TRUE(r.body.empty()) << path;
        EXPECT_NE(r.error.find("is larger than 1048576 bytes"), std::string::npos) << path << ": " << r.error;
    }
    const auto fits = pw::RemoteConfigFetcher::Get(http.Url("/fits"), 5.0);
    EXPECT_TRUE(fits.ok) << fits.error;
    EXPECT_EQ(fits.body, R"({"inter_time": 30})");
}

}  // namespace
}  // namespace pwtest
