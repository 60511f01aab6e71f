// The multicast event: subscription order and ids, changes made by subscribers while it is
// raised (table), destruction from inside a raise, and raises that copy no subscriber.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Event.h"

namespace {

using pw::Event;

TEST(Event, CallsInSubscriptionOrderAndUnsubscribesById) {
    Event<int> event;
    std::string log;
    EXPECT_TRUE(event.empty());
    const int a = event.Subscribe([&](int v) { log += "a" + std::to_string(v); });
    const int b = event.Subscribe([&](int v) { log += "b" + std::to_string(v); });
    EXPECT_NE(a, b);
    EXPECT_EQ(event.Subscribe(nullptr), 0);  // nothing to call: not added
    EXPECT_EQ(event.size(), 2u);
    event.Raise(1);
    EXPECT_EQ(log, "a1b1");

    event.Unsubscribe(a);
    event.Unsubscribe(a);     // twice is harmless
    event.Unsubscribe(0);     // "no subscription"
    event.Unsubscribe(999);   // unknown
    EXPECT_EQ(event.size(), 1u);
    event.Raise(2);
    EXPECT_EQ(log, "a1b1b2");
    event.Clear();
    EXPECT_TRUE(event.empty());
    event.Raise(3);
    EXPECT_EQ(log, "a1b1b2");
}

// Subscribers a, b, c; during the first raise b does `act` (once). The log shows who was
// called in the first and in the second raise.
struct ReentryCase {
    const char* name;
    std::function<void(Event<>&, std::function<void(char)>, int ids[3])> act;
    const char* firstRaise;
    const char* secondRaise;
    size_t sizeAfter;
};

class EventReentry : public ::testing::TestWithParam<ReentryCase> {};

TEST_P(EventReentry, ChangesDuringARaise) {
    const ReentryCase& c = GetParam();
    Event<> event;
    std::string log;
    int ids[3] = {};
    bool acted = false;
    auto subscriber = [&](char name) {
        log += name;
        if (name == 'b' && !acted) {
            acted = true;
            c.act(event, [&](char n) { log += n; }, ids);
        }
    };
    for (int i = 0; i < 3; ++i) ids[i] = event.Subscribe([&subscriber, i] { subscriber(char('a' + i)); });
    event.Raise();
    EXPECT_EQ(log, c.firstRaise);
    EXPECT_EQ(event.size(), c.sizeAfter);
    log.clear();
    event.Raise();
    EXPECT_EQ(log, c.secondRaise);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventReentry,
    ::testing::Values(
        ReentryCase{"AddedWaitsForTheNextRaise",
                    [](Event<>& e, std::function<void(char)> log, int*) { e.Subscribe([log] { log('d'); }); }, "abc",
                    "abcd", 4},
        ReentryCase{"RemovedLaterIsNotCalled", [](Event<>& e, auto, int* ids) { e.Unsubscribe(ids[2]); }, "ab", "ab", 2},
        ReentryCase{"RemovedEarlierMissesOnlyLaterRaises", [](Event<>& e, auto, int* ids) { e.Unsubscribe(ids[0]); },
                    "abc", "bc", 2},
        ReentryCase{"RemovesItself", [](Event<>& e, auto, int* ids) { e.Unsubscribe(ids[1]); }, "abc", "ac", 2},
        ReentryCase{"ClearStopsTheRest", [](Event<>& e, auto, int*) { e.Clear(); }, "ab", "", 0},
        ReentryCase{"AddedAndRemovedInOneRaise",
                    [](Event<>& e, std::function<void(char)> log, int*) {
                        e.Unsubscribe(e.Subscribe([log] { log('d'); }));
                    },
                    "abc", "abc", 3},
        ReentryCase{"NestedRaiseCallsEveryoneOnce", [](Event<>& e, auto, int*) { e.Raise(); }, "ababcc", "abc", 3},
        ReentryCase{"RemovedInANestedRaiseIsSkippedByTheOuterOne",
                    [](Event<>& e, auto, int* ids) {
                        e.Unsubscribe(ids[2]);
                        e.Raise();
                    },
                    "abab", "ab", 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Event, SubscriberMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    std::string log;
    event->Subscribe([&] { log += 'a'; });
    const std::string tail = "b";  // copied into the callback: it must still be readable after the reset
    event->Subscribe([&, tail] {
        event.reset();
        log += tail;
    });
    event->Subscribe([&] { log += 'c'; });
    event->Raise();
    EXPECT_EQ(log, "ab");
    EXPECT_FALSE(event);
}

TEST(Event, AThrowingSubscriberLeavesTheEventUsable) {
    Event<> event;
    int calls = 0;
    const int thrower = event.Subscribe([] { throw std::runtime_error("boom"); });
    event.Subscribe([&] { ++calls; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    event.Unsubscribe(thrower);  // outside any raise again: removed at once
    EXPECT_EQ(event.size(), 1u);
    event.Raise();
    EXPECT_EQ(calls, 1);
}

// A raise that took a snapshot would copy every callback; this one copies none.
TEST(Event, RaisingCopiesNoSubscriber) {
    struct Counted {
        int* copies;
        int* calls;
        Counted(int* copiesIn, int* callsIn) : copies(copiesIn), calls(callsIn) {}
        Counted(const Counted& o) : copies(o.copies), calls(o.calls) { ++*copies; }
        Counted(Counted&& o) noexcept = default;
        Counted& operator=(const Counted&) = delete;
        void operator()(const std::string&) const { ++*calls; }
    };
    Event<const std::string&> event;
    int copies = 0, calls = 0;
    for (int i = 0; i < 8; ++i) event.Subscribe(Counted(&copies, &calls));
    const int copiesAfterSubscribing = copies;
    for (int i = 0; i < 100; ++i) event.Raise("tick");
    EXPECT_EQ(calls, 800);
    EXPECT_EQ(copies, copiesAfterSubscribing);
}

}  // namespace
