/*
 * Checks the local analytics service with real files and a loopback HTTP server: event lines, the
 * dependency check, remote settings, uploads and the crash log. The fixture supplies a scratch
 * directory, a fake device for clock and reachability, and a queue that has to be drained before
 * answers arrive. A remote setting reads as the static value until a default is set, and as the
 * fetched value once a fetch is activated. A failed fetch or a wrongly typed value leaves what was
 * there before.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/local/LocalAnalytics.h"
#include "engine/local/ServiceTestSupport.h"
#include "support/FakeServices.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace pwtest {
namespace {

class LocalAnalyticsTest : public ::testing::Test {
protected:
    // Returns a fresh set each time, which a test may change before building the service. The
    // files lie in the scratch directory, and the short flush and retry times keep the upload test
    // from waiting long.
    pw::LocalAnalytics::Options Options() {
        pw::LocalAnalytics::Options o;
        o.eventsFile = dir / "analytics.jsonl";
        o.remoteFile = dir / "remote_config.json";
        o.crashFile = dir / "crash.log";
        o.upload.flushSeconds = 0.05;
        o.upload.firstRetrySeconds = 0.02;
        return o;
    }
    // Fetches and activates; returns whether the fetch succeeded.
    bool FetchAndActivate(pw::LocalAnalytics& a) {
        // Empty means no answer yet, which a plain bool could not tell from a failed fetch. If the
        // answer never comes, the expectation fails and the helper returns false.
        std::optional<bool> result;
        a.FetchAndActivate([&](bool ok) { result = ok; });
        EXPECT_TRUE(DrainUntil(queue, [&] { return result.has_value(); }));
        return result.value_or(false);
    }

    FakeServices fakes;  // the device: clock and reachability
    ScratchDir dir;
    pw::MainThreadQueue queue;
    LogCapture log;
};

TEST_F(LocalAnalyticsTest, EachEventIsOneJsonLineWithTypedParametersAndLocalTime) {
    pw::LocalAnalytics analytics(queue, Options());
    // The type written follows the C++ value: "3" in quotes stays a string, 2 becomes a long and
    // 0.0015 a double.
    analytics.LogEvent("level_start", {{"level", "3"}, {"stage-quit", 2}, {"value", 0.0015}});
    analytics.LogEvent("open_app");
    const auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const auto e = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(e["name"], "level_start");
    EXPECT_EQ(e["time"], "2024-01-10 09:00:00");
    ASSERT_EQ(e["params"].size(), 3u);
    EXPECT_EQ(e["params"][0], (nlohmann::json{{"name", "level"}, {"type", "string"}, {"value", "3"}}));
    EXPECT_EQ(e["params"][1]["type"], "long");
    EXPECT_EQ(e["params"][1]["value"], 2);
    EXPECT_EQ(e["params"][2]["type"], "double");
    EXPECT_DOUBLE_EQ(e["params"][2]["value"].get<double>(), 0.0015);
    EXPECT_TRUE(nlohmann::json::parse(lines[1])["params"].empty());
}

// The line is written by hand, not by a JSON library: it must read back as the same values,
// with broken UTF-8 replaced rather than thrown, and match the library's layout.
TEST(EventLine, ReadsBackAsTheValuesWrittenAndLaysOutAsTheJsonLibraryDoes) {
    // expected is kept apart from value because some inputs do not come back unchanged: broken
    // UTF-8 returns with replacement characters and NaN returns as null.
    struct Case {
        const char* name;
        pw::AnalyticsParameter::Value value;
        nlohmann::json expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In "broken", the byte ff, the c3 without its second byte and the cut-off e2 82 each become
    // one U+FFFD, while the "(" after c3 survives. The long is -(2^53 + 1), which a double cannot
    // hold, so a detour through floating point would change it.
    const Case cases[] = {
        {"quote", std::string("say \"hi\" \\ back"), "say \"hi\" \\ back"},
        {"controls", std::string("a\tb\nc\x01"), "a\tb\nc\x01"},
        {"utf8", std::string("snö ☃ 🎿"), "snö ☃ 🎿"},
        {"broken", std::string("a\xff\xc3(b\xe2\x82"), "a\xEF\xBF\xBD\xEF\xBF\xBD(b\xEF\xBF\xBD"},
        {"long", int64_t{-9007199254740993}, -9007199254740993},
        {"small", 0.0015, 0.0015},
        {"whole", 3.0, 3.0},
        {"huge", 1e20, 1e20},
        {"tiny", -2.5e-7, -2.5e-7},
        {"nan", nan, nullptr},
    };
    std::string line;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pw::AnalyticsParameter p[] = {{c.name, 0}};
        std::vector<pw::AnalyticsParameter> params(std::begin(p), std::end(p));
        params[0].value = c.value;
        pw::LocalAnalytics::WriteEventLine(line, "2024-01-10 09:00:00", "ev", params);
        const auto read = nlohmann::json::parse(line);
        EXPECT_EQ(read["params"][0]["value"], c.expected) << line;
        // Just a double can be NaN. The other types count as 0.0 here, so they go on to the layout
        // check.
        if (!std::isnan(std::get_if<double>(&c.value) ? *std::get_if<double>(&c.value) : 0.0)) {
            // The ordered variant keeps keys as they were inserted. The plain one sorts them, and
            // the text comparison below would fail on their order alone.
            nlohmann::ordered_json same;
            same["time"] = "2024-01-10 09:00:00";
            same["name"] = "ev";
            nlohmann::ordered_json item;
            item["name"] = c.name;
            item["type"] = params[0].TypeName();
            // Visiting hands the library the value in its own type, so 3.0 is written as a double
            // and not as the integer 3.
            std::visit([&item](const auto& v) { item["value"] = v; }, c.value);
            same["params"] = nlohmann::ordered_json::array({item});
            // An indent of -1 gives the compact form, false leaves UTF-8 unescaped, and the
            // replace handler substitutes bad bytes where the default would throw.
            EXPECT_EQ(line, same.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        }
    }
    pw::LocalAnalytics::WriteEventLine(line, "t", "open_app", {});
    EXPECT_EQ(line, R"({"time":"t","name":"open_app","params":[]})") << "written over the last line";
}

TEST_F(LocalAnalyticsTest, UnwritableFileIsReportedOnceAndPlayGoesOn) {
    // A regular file stands where a directory is needed, so opening the events file fails whatever
    // rights the user running the test has.
    WriteFile(dir / "blocker", "not a directory");
    auto o = Options();
    o.eventsFile = dir / "blocker" / "analytics.jsonl";
    pw::LocalAnalytics analytics(queue, o);
    // Three failed writes must still give one message, and none of them may throw into the caller.
    for (int i = 0; i < 3; ++i) analytics.LogEvent("level_start", {{"level", "1"}});
    EXPECT_EQ(log.Count("[analytics] Cannot write events"), 1);
}

TEST_F(LocalAnalyticsTest, DependencyCheckFollowsTheSetting) {
    for (bool available : {true, false}) {
        auto o = Options();
        o.available = available;
        pw::LocalAnalytics analytics(queue, o);
        std::optional<pw::DependencyStatus> status;
        analytics.CheckAndFixDependencies([&](pw::DependencyStatus s) { status = s; });
        EXPECT_FALSE(status) << "answers on the frame loop, not inside the call";
        queue.Drain();
        EXPECT_EQ(status, available ? pw::DependencyStatus::Available : pw::DependencyStatus::UnavailableOther);
    }
}

TEST_F(LocalAnalyticsTest, RemoteValuesFromTheConfigFile) {
    WriteFile(dir / "remote_config.json", R"({"inter_time": 40, "isNoel": true, "name": "winter"})");
    pw::LocalAnalytics analytics(queue, Options());
    // Before any fetch, and with no default set, the key exists merely as a static value.
    EXPECT_EQ(analytics.GetValue("inter_time").source(), pw::RemoteValue::Source::Static);
    ASSERT_TRUE(FetchAndActivate(analytics));
    EXPECT_EQ(analytics.GetValue("inter_time").AsLong(), 40);
    EXPECT_TRUE(analytics.GetValue("isNoel").AsBool());
    EXPECT_EQ(analytics.GetValue("name").AsString(), "winter");
    EXPECT_EQ(analytics.GetValue("LEVEL_SHOW_RATE").AsLong(), 0) << "an unset key reads as the static value";
}

// fetchOk separates documents that are rejected whole from those that parse but hold an unusable
// value.
struct BadDocument {
    const char* name;
    const char* body;
    bool fetchOk;
};

class RemoteBadDocument : public LocalAnalyticsTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(RemoteBadDocument, KeepsTheDefaultsAndWarns) {
    WriteFile(dir / "remote_config.json", GetParam().body);
    pw::LocalAnalytics analytics(queue, Options());
    bool installed = false;
    // The answer to SetDefaults() also arrives through the queue, hence the drain before installed
    // is checked.
    analytics.SetDefaults({{"inter_time", int64_t{25}}, {"isNoel", false}}, [&](bool ok) { installed = ok; });
    queue.Drain();
    ASSERT_TRUE(installed);
    EXPECT_EQ(FetchAndActivate(analytics), GetParam().fetchOk);
    // inter_time is unusable in each of the documents, so the default of 25 must survive whether
    // or not the fetch itself succeeded.
    EXPECT_EQ(analytics.GetValue("inter_time").AsLong(), 25);
    EXPECT_TRUE(log.Contains("[remote]"));
}

// The first two are not JSON objects and fail the fetch. The other two are, so the fetch succeeds
// and the bad inter_time is dropped with a warning.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteBadDocument,
                         ::testing::Values(BadDocument{"NotJson", "{inter_time: 40", false},
                                           BadDocument{"NotAnObject", "[40]", false},
                                           BadDocument{"WrongType", R"({"inter_time": "forty", "isNoel": true})", true},
                                           BadDocument{"NestedValue", R"({"inter_time": {"v": 40}})", true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(LocalAnalyticsTest, WrongTypedValueIsDroppedButTheRestApply) {
    WriteFile(dir / "remote_config.json", R"({"inter_time": "forty", "isNoel": true})");
    pw::LocalAnalytics analytics(queue, Options());
    analytics.SetDefaults({{"inter_time", int64_t{25}}, {"isNoel", false}}, nullptr);
    ASSERT_TRUE(FetchAndActivate(analytics));
    // The source shows that 25 comes from the defaults, and the next check shows that isNoel from
    // the same document was still applied.
    EXPECT_EQ(analytics.GetValue("inter_time").source(), pw::RemoteValue::Source::Default);
    EXPECT_TRUE(analytics.GetValue("isNoel").AsBool());
}

TEST_F(LocalAnalyticsTest, NoNetworkFailsTheFetch) {
    // The file is present and valid, so the missing network is what fails the fetch.
    WriteFile(dir / "remote_config.json", R"({"inter_time": 40})");
    fakes.device.reachability = pw::NetworkReachability::NotReachable;
    pw::LocalAnalytics analytics(queue, Options());
    EXPECT_FALSE(FetchAndActivate(analytics));
    EXPECT_EQ(analytics.GetValue("inter_time").AsLong(), 0);
}

TEST_F(LocalAnalyticsTest, AFifoInPlaceOfTheFileFailsTheFetchAtOnce) {
    // Opening a FIFO for reading normally blocks until a writer appears, so the kind of file has
    // to be checked before it is opened.
    ASSERT_EQ(mkfifo((dir / "remote_config.json").c_str(), 0600), 0);
    pw::LocalAnalytics analytics(queue, Options());
    EXPECT_FALSE(FetchAndActivate(analytics));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

TEST_F(LocalAnalyticsTest, TimeoutFromSettingsIsHeldInRange) {
    ScopedSettings scoped;
    // Far too large and far too small values must both end up between 0.1 and 600 seconds.
    for (double given : {1e300, -1e300}) {
        scoped.settings.Set("remote_config.timeout_s", given);
        const double timeout = pw::LocalAnalytics::FromSettings().remoteTimeoutSeconds;
        EXPECT_GE(timeout, 0.1);
        EXPECT_LE(timeout, 600);
    }
    // Still safe when handed straight to the fetcher: fails fast on a closed port.
    EXPECT_FALSE(pw::RemoteConfigFetcher::Get("http://127.0.0.1:1/x", 1e300).ok);
}

TEST_F(LocalAnalyticsTest, MissingFileKeepsTheDefaultsWithoutAWarning) {
    pw::LocalAnalytics analytics(queue, Options());
    EXPECT_FALSE(FetchAndActivate(analytics));
    EXPECT_TRUE(log.Contains("[remote] No remote settings in"));
    // Having no file is a normal state: the fetch reports false, but nothing above Info may be
    // logged.
    for (const auto& [level, text] : log.lines) EXPECT_EQ(level, pw::LogLevel::Info) << text;
}

TEST_F(LocalAnalyticsTest, RemoteValuesFromAnAddress) {
    pwtest::LoopbackServer http;
    http.server.Get("/rc", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"inter_time": 33, "isUseMrec": true})", "application/json");
    });
    auto o = Options();
    // No remote_config.json is written in this test, so the 33 can come from nowhere but the
    // server.
    o.remoteUrl = http.Url("/rc");
    pw::LocalAnalytics analytics(queue, o);
    ASSERT_TRUE(FetchAndActivate(analytics));
    EXPECT_EQ(analytics.GetValue("inter_time").AsLong(), 33);
    EXPECT_TRUE(analytics.GetValue("isUseMrec").AsBool());
}

TEST_F(LocalAnalyticsTest, ServerErrorFailsTheFetch) {
    pwtest::LoopbackServer http;
    http.server.Get("/rc", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    auto o = Options();
    o.remoteUrl = http.Url("/rc");
    pw::LocalAnalytics analytics(queue, o);
    EXPECT_FALSE(FetchAndActivate(analytics));
}

TEST_F(LocalAnalyticsTest, EventsArePostedInBatchesWithRetry) {
    pwtest::LoopbackServer http;
    // The handler runs on a server thread, so calls and bodies are shared with the test, which
    // takes the same lock before reading them.
    std::mutex mutex;
    std::vector<std::string> bodies;
    int calls = 0;
    http.server.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        // The first attempt fails, so the batch must be retried.
        if (calls++ == 0) {
            res.status = 500;
            return;
        }
        bodies.push_back(req.body);
    });
    auto o = Options();
    o.collectorUrl = http.Url("/collect");
    // The two events logged below fill one batch exactly, so they travel in a single request.
    o.upload.batchSize = 2;
    pw::LocalAnalytics analytics(queue, o);
    analytics.LogEvent("level_start", {{"level", "1"}});
    analytics.LogEvent("level_complete", {{"level", "1"}});
    // delivered() counts events and not requests, so it reaches 2 when the retried batch is
    // accepted.
    ASSERT_TRUE(DrainUntil(queue, [&] { return analytics.uploader()->delivered() == 2; }));
    std::lock_guard lock(mutex);
    ASSERT_EQ(bodies.size(), 1u);
    const auto batch = nlohmann::json::parse(bodies[0]);
    ASSERT_EQ(batch["events"].size(), 2u);
    EXPECT_EQ(batch["events"][0]["name"], "level_start");
    EXPECT_EQ(batch["events"][1]["name"], "level_complete");
    // One call was answered with 500 and the second was the retry. bodies holds one entry because
    // the failed attempt returned before storing its body.
    EXPECT_EQ(calls, 2);
}

TEST_F(LocalAnalyticsTest, RecordedExceptionsGoToTheCrashLog) {
    pw::LocalAnalytics analytics(queue, Options());
    analytics.RecordException("bad skin id 99");
    analytics.CrashLog("shop opened");
    // Both kinds of entry go to the same file in the order of the calls, each with the device's
    // local time and a word for its kind.
    const auto lines = ReadLines(dir / "crash.log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "2024-01-10 09:00:00 EXCEPTION bad skin id 99");
    EXPECT_EQ(lines[1], "2024-01-10 09:00:00 LOG shop opened");
}

}  // namespace
}  // namespace pwtest
