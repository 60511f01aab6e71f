/*
 * Covers small device-level helpers: language and address parsing, device switches, calendar
 * arithmetic, typed remote values and the main-thread queue. The parsing tests run tables of
 * inputs against expected answers. In the queue tests posted work runs inside Drain(), and where a
 * due time matters the clock is a local variable, so time moves when the test sets it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/local/HttpAddress.h"
#include "engine/local/LocalDevice.h"
#include "engine/services/Device.h"
#include "engine/services/LocalDateTime.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/RemoteValue.h"

namespace {

using pw::SystemLanguage;

TEST(DeviceFacilitiesTest, LanguageFromLocaleText) {
    // The encoding after the dot and the modifier after the @ do not affect the answer, and a dash
    // separates as well as an underscore. Plain "zh" stays general, while its region picks
    // simplified or traditional.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},   {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"ja_JP", SystemLanguage::Japanese},        {"zh", SystemLanguage::Chinese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"vi_VN@euro", SystemLanguage::Vietnamese}, {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},              {"ko-KR", SystemLanguage::Korean},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(pw::SystemLanguageFromLocale(locale), language) << locale;
}

TEST(DeviceFacilitiesTest, OnlyPlainHttpAddressesAreOpened) {
    // Apart from foreign schemes, an address is refused when it has no host, when its host starts
    // with a dash, or when it contains a space or line break.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.pelliwick.game", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://-n/x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"--version", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(pw::LocalDevice::IsOpenableUrl(url), ok) << url;
    pw::LocalDevice device;
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
}

TEST(DeviceFacilitiesTest, OfflineSwitchForcesUnreachable) {
    pw::LocalDevice device;
    device.SetOffline(true);
    EXPECT_EQ(device.Reachability(), pw::NetworkReachability::NotReachable);
}

TEST(DeviceFacilitiesTest, WindowSwitchesForwardToHooks) {
    pw::LocalDevice device;
    int fps = 0, haptics = 0;
    device.SetHooks({.setTargetFrameRate = [&](int f) { fps = f; }, .hapticLight = [&] { haptics++; }});
    device.SetTargetFrameRate(60);
    device.HapticLight();
    // No hook is given for this value; the device keeps the number itself.
    device.SetVSyncCount(0);
    EXPECT_EQ(fps, 60);
    EXPECT_EQ(haptics, 1);
    EXPECT_EQ(device.vSyncCount(), 0);
}

TEST(DeviceFacilitiesTest, LocalDateTimeArithmetic) {
    const pw::LocalDateTime t{2024, 2, 28, 13, 5, 9};
    EXPECT_EQ(pw::LocalDateTime::FromEpochSeconds(t.ToEpochSeconds()), t);
    // 2024 is a leap year, so one day after 28 February is the 29th and two days after is 1 March.
    EXPECT_EQ(t.AddDays(1).ToString(), "2024-02-29 13:05:09");
    EXPECT_EQ(t.AddDays(2).WithTime(12, 0, 0).ToString(), "2024-03-01 12:00:00");
    EXPECT_EQ(pw::LocalDateTime{}.ToEpochSeconds(), 0);
    // One second before the epoch belongs to the previous day, so negative seconds must round
    // down, not towards zero.
    EXPECT_EQ(pw::LocalDateTime::FromEpochSeconds(-1).ToString(), "1969-12-31 23:59:59");
}

TEST(DeviceFacilitiesTest, RemoteValueReadings) {
    using RV = pw::RemoteValue;
    // Empty text reads as zero or false, a fraction is cut off and the case of "TRUE" is ignored.
    // Text that fits neither type throws instead of passing for zero.
    EXPECT_EQ(RV("40", RV::Source::Remote).AsLong(), 40);
    EXPECT_EQ(RV("12.9", RV::Source::Remote).AsLong(), 12);
    EXPECT_EQ(RV("", RV::Source::Static).AsLong(), 0);
    EXPECT_FALSE(RV("", RV::Source::Static).AsBool());
    EXPECT_TRUE(RV("TRUE", RV::Source::Remote).AsBool());
    EXPECT_THROW(RV("abc", RV::Source::Remote).AsLong(), pw::RemoteValueError);
    EXPECT_THROW(RV("maybe", RV::Source::Remote).AsBool(), pw::RemoteValueError);
}

TEST(DeviceFacilitiesTest, HttpAddressSplitsOriginAndPath) {
    auto a = pw::HttpAddress::Parse("http://127.0.0.1:8080/collect?x=1");
    ASSERT_TRUE(a);
    // The port belongs to the origin and the query to the path; an address without a path gets
    // "/".
    EXPECT_EQ(a->origin, "http://127.0.0.1:8080");
    EXPECT_EQ(a->path, "/collect?x=1");
    EXPECT_EQ(pw::HttpAddress::Parse("https://host")->path, "/");
    EXPECT_FALSE(pw::HttpAddress::Parse("ftp://host/x"));
    EXPECT_FALSE(pw::HttpAddress::Parse("http:///x"));
}

TEST(MainThreadQueueTest, WorkPostedFromAThreadRunsOnDrainInOrder) {
    pw::MainThreadQueue queue;
    double now = 0;
    queue.SetClock([&] { return now; });
    std::vector<int> ran;
    // Joining at once puts both posts in the queue before the delayed one. The tasks themselves
    // run here, in Drain(), so ran needs no lock.
    std::thread([&] {
        queue.Post([&] { ran.push_back(1); });
        queue.Post([&] { ran.push_back(2); });
    }).join();
    queue.PostDelayed(1.0, [&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // The delay counts from the time of posting, 0, and a task due at exactly 1.0 already runs.
    now = 1.0;
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueueTest, TaskPostedWhileDrainingWaitsForTheNextDrain) {
    pw::MainThreadQueue queue;
    int runs = 0;
    // The task posts itself again, so a Drain() that also took new work would never return.
    std::function<void()> again = [&] {
        runs++;
        queue.Post(again);
    };
    queue.Post(again);
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(runs, 2);
    queue.Clear();
}

// A worker's answer on a simulated clock comes exactly at the end of its latency, whether the
// worker is faster (it waits in the queue) or slower (the frame waits for it); on a real clock
// it comes as soon as the worker is done.
TEST(MainThreadQueueTest, WorkerAnswerOnASimulatedClockComesAtItsLatency) {
    for (bool workerFirst : {true, false}) {
        SCOPED_TRACE(workerFirst ? "worker done early" : "worker still busy at the latency");
        pw::MainThreadQueue queue;
        double now = 0;
        queue.SetClock([&] { return now; });
        queue.SetSimulated(true);
        std::promise<void> finished;
        int answers = 0;
        queue.PostWhenDone(finished.get_future().share(), 0.5, [&] { ++answers; });
        std::thread worker;
        if (workerFirst) finished.set_value();
        now = 0.49;
        EXPECT_EQ(queue.Drain(), 0);
        // The worker starts after the early drain and sleeps 30 ms, so the drain at 0.5 meets an
        // unfinished future and has to wait for it.
        if (!workerFirst)
            worker = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                finished.set_value();
            });
        now = 0.5;
        EXPECT_EQ(queue.Drain(), 1);
        EXPECT_EQ(answers, 1);
        if (worker.joinable()) worker.join();
    }
}

TEST(MainThreadQueueTest, WorkerAnswerOnARealClockComesWhenTheWorkerIsDone) {
    pw::MainThreadQueue queue;
    std::promise<void> finished;
    int answers = 0;
    // The latency of 10 seconds is not waited out here: the second drain delivers the answer as
    // soon as the promise is set.
    queue.PostWhenDone(finished.get_future().share(), 10.0, [&] { ++answers; });
    EXPECT_EQ(queue.Drain(), 0);
    finished.set_value();
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(answers, 1);
}

}  // namespace
