/*
 * Exercises the store of scheduled reminders through its public calls: a channel is registered,
 * reminders are scheduled against it, and the list is read back, in some tests by a second store
 * opened on the same file. The inner braces matter there, because the first store has to be
 * destroyed before the file is opened again. One test drives the store through NotificationManager
 * in a TestWorld instead, counting commits and noting which thread makes them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "engine/local/LocalNotifications.h"
#include "engine/local/ServiceTestSupport.h"
#include "engine/services/Services.h"
#include "notifications/NotificationManager.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace pwtest {
namespace {

// The id has to equal the channel name the tests pass to Schedule and HasChannel. The name field
// differs from it, so a lookup by name would fail these tests.
pw::NotificationChannel Channel() {
    pw::NotificationChannel c;
    c.id = "Pelliwick";
    c.name = "someID";
    c.description = "Generic notifications";
    c.importance = 4;
    return c;
}

pw::LocalNotification At(pw::LocalDateTime when, std::string text) {
    pw::LocalNotification n;
    n.title = "Pelliwick - Come Back My Friend!";
    n.text = std::move(text);
    n.fireTime = when;
    return n;
}

TEST(LocalNotificationsTest, ListsRemindersInFireTimeOrderAndKeepsThemAcrossRuns) {
    ScratchDir dir;
    const pw::LocalDateTime day{2024, 5, 1, 0, 0, 0};
    {
        pw::LocalNotifications store(dir / "notifications.db");
        store.RegisterChannel(Channel());
        // Scheduled as evening, next day, noon, while the list is expected as noon, evening, next
        // day, so plain insertion order cannot pass.
        EXPECT_GT(store.Schedule(At(day.WithTime(20, 0, 0), "evening"), "Pelliwick"), 0);
        EXPECT_GT(store.Schedule(At(day.AddDays(1).WithTime(12, 0, 0), "tomorrow"), "Pelliwick"), 0);
        // The quote and bracket would end a string literal if the text were pasted into an SQL
        // statement; it has to come back unchanged.
        EXPECT_GT(store.Schedule(At(day.WithTime(12, 0, 0), "noon'); DROP TABLE scheduled_notifications; --"), "Pelliwick"), 0);
    }
    pw::LocalNotifications reopened(dir / "notifications.db");
    const auto list = reopened.Scheduled();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].notification.text, "noon'); DROP TABLE scheduled_notifications; --");
    EXPECT_EQ(list[1].notification.text, "evening");
    EXPECT_EQ(list[2].notification.text, "tomorrow");
    EXPECT_EQ(list[0].notification.fireTime, day.WithTime(12, 0, 0));
    EXPECT_TRUE(reopened.HasChannel("Pelliwick"));

    std::ostringstream out;
    pw::LocalNotifications::PrintSchedule(out, list);
    EXPECT_NE(out.str().find("2024-05-01 20:00:00\tPelliwick - Come Back My Friend!\tevening"), std::string::npos);
}

TEST(LocalNotificationsTest, CancelOneCancelAllAndUnknownChannel) {
    ScratchDir dir;
    LogCapture log;
    pw::LocalNotifications store(dir / "n.db");
    // A channel must exist before anything is scheduled on it; otherwise Schedule returns -1 and
    // stores nothing.
    EXPECT_EQ(store.Schedule(At({2024, 1, 1, 9, 0, 0}, "x"), "Pelliwick"), -1) << "no channel yet";
    store.RegisterChannel(Channel());
    const int a = store.Schedule(At({2024, 1, 1, 9, 0, 0}, "a"), "Pelliwick");
    const int b = store.Schedule(At({2024, 1, 1, 10, 0, 0}, "b"), "Pelliwick");
    store.Cancel(a);
    ASSERT_EQ(store.Scheduled().size(), 1u);
    EXPECT_EQ(store.Scheduled()[0].id, b);
    store.CancelAll();
    store.DeleteChannel("Pelliwick");
    EXPECT_TRUE(store.Scheduled().empty());
    EXPECT_FALSE(store.HasChannel("Pelliwick"));
    // The comma operator registers the channel again first, since it was deleted above and
    // Schedule would return -1 without it. The store is empty at this point, so an id taken from
    // the highest remaining row would start over and fail the check below.
    const int c = (store.RegisterChannel(Channel()), store.Schedule(At({2024, 1, 2, 9, 0, 0}, "c"), "Pelliwick"));
    EXPECT_GT(c, b) << "ids are never reused, so a stale id cannot cancel a new reminder";
}

TEST(LocalNotificationsTest, UnopenableFileFallsBackToMemoryWithAWarning) {
    ScratchDir dir;
    // A plain file stands where the path below needs a folder, so opening fails whatever the
    // user's permissions are.
    WriteFile(dir / "file", "x");
    LogCapture log;
    pw::LocalNotifications store(dir / "file" / "n.db");
    EXPECT_TRUE(log.Contains("[notifications] Cannot open"));
    store.RegisterChannel(Channel());
    EXPECT_GT(store.Schedule(At({2024, 1, 1, 9, 0, 0}, "a"), "Pelliwick"), 0);
    EXPECT_EQ(store.Scheduled().size(), 1u);
}

// A launch rebuilds the whole reminder set and a pause replaces the come-back reminder; the file
// gets each as one transaction, written away from the frame loop's thread.
TEST(LocalNotificationsTest, ReschedulingCommitsOnceOffTheFrameThread) {
    ScratchDir dir;
    FakeServices services;
    services.device.now = {2024, 1, 10, 9, 0, 0};
    // Atomic because the commit hook may run on another thread while this one reads the values.
    std::atomic<int> commits{0};
    std::atomic<bool> onFrameThread{false};
    const std::thread::id frameThread = std::this_thread::get_id();
    {
        pw::LocalNotifications store(dir / "notifications.db", &pw::Services::MainThread());
        store.SetCommitHookForTest([&] {
            ++commits;
            if (std::this_thread::get_id() == frameThread) onFrameThread = true;
        });
        pw::Services::SetNotifications(&store);
        TestWorld world;
        world.Create("Notifications")->AddComponent<NotificationManager>();
        world.Step(3);
        // The write happens on another thread, so the commit count means nothing until this wait
        // returns.
        ASSERT_TRUE(store.WaitUntilWritten(10));
        EXPECT_EQ(store.Scheduled().size(), 30u);
        EXPECT_GE(commits, 1);
        EXPECT_LE(commits, 2) << "a launch's reschedule is one transaction, not one per reminder";

        commits = 0;
        world.runtime().Pause(true);
        world.Step(2);
        ASSERT_TRUE(store.WaitUntilWritten(10));
        EXPECT_GE(commits, 1);
        EXPECT_LE(commits, 2) << "the come-back reminder is one transaction";
        EXPECT_FALSE(onFrameThread);
        // Uninstalled before the store goes out of scope, or Services would keep a dangling
        // pointer.
        pw::Services::SetNotifications(nullptr);
    }
    pw::LocalNotifications reopened(dir / "notifications.db");
    // The 30 reminders from the launch plus the one added by the pause.
    EXPECT_EQ(reopened.Scheduled().size(), 31u);
    EXPECT_TRUE(reopened.HasChannel("Pelliwick"));
}

TEST(LocalNotificationsTest, ClosingWritesWhatWasNotCommittedYet) {
    ScratchDir dir;
    int kept = 0;
    {
        pw::LocalNotifications store(dir / "n.db");
        store.RegisterChannel(Channel());
        const int dropped = store.Schedule(At({2024, 1, 1, 9, 0, 0}, "dropped"), "Pelliwick");
        store.Commit();
        kept = store.Schedule(At({2024, 1, 1, 10, 0, 0}, "kept"), "Pelliwick");
        // Both the new reminder and this cancellation come after Commit, so only closing the store
        // can write them. Were they lost, the file would still hold "dropped" and not "kept".
        store.Cancel(dropped);
    }
    pw::LocalNotifications reopened(dir / "n.db");
    ASSERT_EQ(reopened.Scheduled().size(), 1u);
    EXPECT_EQ(reopened.Scheduled()[0].id, kept);
    EXPECT_EQ(reopened.Scheduled()[0].notification.text, "kept");
}

}  // namespace
}  // namespace pwtest
