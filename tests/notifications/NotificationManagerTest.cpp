// The daily reminder schedule rebuilt at launch, the channel and look of every reminder, and
// the come-back reminder around pauses and quits.
#include <gtest/gtest.h>

#include <stdexcept>

#include "notifications/NotificationManager.h"
#include "notifications/NotificationSupport.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace {

using pw::LocalDateTime;

// The tests set the fake device's clock first and then call Launch, because the schedule is worked
// out from the launch time. Launch adds a manager and steps one frame so that its start-up code
// runs, and Scheduled reads back what reached the fake notification client. ComeBack builds on
// this with a manager already launched at 13:00.
struct NotificationFixture : ::testing::Test {
    NotificationManager* Launch() {
        NotificationManager* manager = world.Create("Notifications")->AddComponent<NotificationManager>();
        world.Step();
        return manager;
    }
    std::vector<pw::ScheduledNotification> Scheduled() const { return services.notifications.Scheduled(); }

    // Members are destroyed in reverse order, so the world and its managers go while the fake
    // services still exist. Keep the services declared first.
    pwtest::FakeServices services;
    pwtest::TestWorld world;
};

TEST_F(NotificationFixture, DailyScheduleFromTheLaunchTime) {
    struct Case {
        LocalDateTime launch;
        size_t count;
        LocalDateTime first;
    };
    // The full schedule is noon and 20:00 on the launch day and on the fourteen days after it, 15
    // × 2 = 30 entries. Moments already past at launch are dropped: 13:00 loses one and leaves 29,
    // 20:00:01 loses both and leaves 28.
    const Case cases[] = {
        {{2024, 1, 10, 13, 0, 0}, 29, {2024, 1, 10, 20, 0, 0}},   // today's noon has passed
        {{2024, 1, 10, 12, 0, 0}, 30, {2024, 1, 10, 12, 0, 0}},   // a moment equal to now counts
        {{2024, 1, 10, 11, 59, 59}, 30, {2024, 1, 10, 12, 0, 0}},
        {{2024, 1, 10, 20, 0, 1}, 28, {2024, 1, 11, 12, 0, 0}},
        {{2024, 12, 25, 13, 0, 0}, 29, {2024, 12, 25, 20, 0, 0}},  // runs over the year end
    };
    for (const Case& c : cases) {
        services.notifications.CancelAll();
        // The clock has to be set before Launch, since the first reminder and the count both
        // follow from it.
        services.device.now = c.launch;
        NotificationManager* manager = Launch();
        std::vector<pw::ScheduledNotification> all = Scheduled();
        ASSERT_EQ(all.size(), c.count) << c.launch.ToString();
        // The checks on the first, last and second-last entries expect the list to run from the
        // earliest reminder to the latest.
        EXPECT_EQ(all.front().notification.fireTime, c.first) << c.launch.ToString();
        // The last reminders fall on the fourteenth day after the launch day.
        const LocalDateTime lastDay = c.launch.AddDays(14);
        EXPECT_EQ(all.back().notification.fireTime, lastDay.WithTime(20, 0, 0)) << c.launch.ToString();
        EXPECT_EQ(all[all.size() - 2].notification.fireTime, lastDay.WithTime(12, 0, 0)) << c.launch.ToString();
        for (const auto& n : all) {
            const int hour = n.notification.fireTime.hour;
            // Text 0 belongs to noon and text 1 to the evening. This check takes every hour other
            // than 12 for the evening, so the next one pins the hour to 12 or 20.
            EXPECT_EQ(n.notification.text, manager->notificationTexts[hour == 12 ? 0 : 1]);
            EXPECT_TRUE(hour == 12 || hour == 20);
            EXPECT_EQ(n.notification.fireTime.minute, 0);
            EXPECT_EQ(n.notification.fireTime.second, 0);
        }
        // The manager goes before the next case, so each launch starts in a world without an
        // earlier one.
        pw::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(NotificationFixture, EveryLaunchReplacesWhatWasScheduled) {
    // The channel is registered first so that there is an entry to spoil. A launch at 13:00 must
    // then leave exactly its own 29 reminders and a channel that carries its proper name again.
    NotificationSupport::RegisterChannel();
    NotificationSupport::CreateNotification("old reminder", 600);
    services.notifications.channels["Pelliwick"].name = "stale";
    services.device.now = {2024, 1, 10, 13, 0, 0};
    Launch();
    std::vector<pw::ScheduledNotification> all = Scheduled();
    EXPECT_EQ(all.size(), 29u);
    for (const auto& n : all) EXPECT_NE(n.notification.text, "old reminder");
    EXPECT_EQ(services.notifications.channels.at("Pelliwick").name, "someID");  // deleted and registered anew
}

TEST_F(NotificationFixture, ChannelAndReminderLook) {
    services.device.now = {2024, 1, 10, 13, 0, 0};
    Launch();
    const pw::NotificationChannel& ch = services.notifications.channels.at("Pelliwick");
    EXPECT_EQ(ch.name, "someID");
    EXPECT_EQ(ch.description, "Generic notifications");
    EXPECT_EQ(ch.importance, 4);
    EXPECT_TRUE(ch.canBypassDnd);
    EXPECT_TRUE(ch.canShowBadge);
    EXPECT_TRUE(ch.enableLights);
    EXPECT_TRUE(ch.enableVibration);
    EXPECT_EQ(ch.lockScreenVisibility, 1);
    // This is a copy because Scheduled() returns a temporary list, and a reference into it would
    // dangle after this statement.
    const pw::ScheduledNotification n = Scheduled().front();
    EXPECT_EQ(n.channelId, "Pelliwick");
    EXPECT_EQ(n.notification.title, "Pelliwick - Come Back My Friend!");
    EXPECT_EQ(n.notification.smallIcon, "small_icon");
    EXPECT_EQ(n.notification.largeIcon, "large_icon");
    EXPECT_TRUE(n.notification.showTimestamp);
    EXPECT_EQ(n.notification.style, 2);
    // Each daily reminder is a one-time entry, which is why a launch schedules up to thirty of
    // them instead of two repeating ones.
    EXPECT_FALSE(n.notification.repeatIntervalSeconds.has_value());
    EXPECT_EQ(n.notification.color.r, 0);
    EXPECT_EQ(n.notification.color.g, 0);
    EXPECT_EQ(n.notification.color.b, 1);
    EXPECT_EQ(n.notification.color.a, 1);
}

struct ComeBack : NotificationFixture {
    std::vector<pw::ScheduledNotification> ComeBackReminders() const {
        std::vector<pw::ScheduledNotification> found;
        // The come-back reminder is recognised by its text at index 2, which sets it apart from
        // the 29 daily ones. The manager must still hold at least three texts when this is called.
        for (const auto& n : Scheduled())
            if (n.notification.text == manager->notificationTexts[2]) found.push_back(n);
        return found;
    }
    void SetUp() override {
        services.device.now = {2024, 1, 10, 13, 0, 0};
        manager = Launch();
    }
    NotificationManager* manager = nullptr;
};

TEST_F(ComeBack, LeavingSchedulesItTwoHoursLaterAndReturningWithdrawsIt) {
    world.runtime().Pause(true);
    ASSERT_EQ(ComeBackReminders().size(), 1u);
    EXPECT_EQ(ComeBackReminders()[0].notification.fireTime, (LocalDateTime{2024, 1, 10, 15, 0, 0}));
    EXPECT_TRUE(world.log.Contains("Show notification"));
    // Ten minutes pass, so the return at 13:10 comes well before the reminder is due at 15:00.
    services.device.Advance(600);
    world.runtime().Pause(false);
    EXPECT_TRUE(ComeBackReminders().empty());
    // An id of -1 means that no come-back reminder is pending.
    EXPECT_EQ(manager->shortNotiId, -1);
    EXPECT_EQ(Scheduled().size(), 29u);  // the daily set is untouched
}

TEST_F(ComeBack, LeavingTwiceKeepsOnlyTheLatestReminder) {
    world.runtime().Pause(true);
    services.device.Advance(300);
    // Quitting schedules again from the current time, 13:05 plus two hours, and must take back the
    // reminder from the pause. The stored id has to move to the new one, or a later return would
    // withdraw the wrong entry.
    world.runtime().Quit();
    std::vector<pw::ScheduledNotification> reminders = ComeBackReminders();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].notification.fireTime, (LocalDateTime{2024, 1, 10, 15, 5, 0}));
    EXPECT_EQ(reminders[0].id, manager->shortNotiId);
}

struct RefusingNotifications : pwtest::FakeNotificationClient {
    int Schedule(const pw::LocalNotification&, const std::string&) override { throw std::runtime_error("refused"); }
    void CancelAll() override { throw std::runtime_error("refused"); }
};

TEST_F(ComeBack, AServiceThatThrowsLeavesNoReminderAndNoFailure) {
    RefusingNotifications refusing;
    // The refusing client is put in only now, after SetUp has launched the manager against the
    // working one.
    pw::Services::SetNotifications(&refusing);
    EXPECT_NO_THROW(manager->Init());
    EXPECT_NO_THROW(manager->SendShortNoti(60));
    EXPECT_EQ(manager->shortNotiId, -1);
    EXPECT_TRUE(world.log.Contains("[notifications] Scheduling a reminder failed (refused)"));
    // The refusing client is a local, so the fixture's own client is put back before it goes out
    // of scope. The EXPECT checks above don't end the test when they fail, so this line is still
    // reached.
    pw::Services::SetNotifications(&services.notifications);
}

TEST_F(ComeBack, TooFewTextsSkipThatReminderWithAWarning) {
    // Only the noon text at index 0 is left, so index 2 is out of range.
    manager->notificationTexts.resize(1);
    manager->SendShortNoti(60);
    EXPECT_EQ(manager->shortNotiId, -1);
    EXPECT_TRUE(world.log.Contains("no reminder text at index 2"));
}

}  // namespace

namespace {

TEST(NotificationManagerScenes, TheManagerSurvivesSceneLoadsAndSchedulesOnlyOnce) {
    pwtest::FakeServices services;
    pwtest::TestWorld world;
    world.StartInLoadingScene();
    services.device.now = {2024, 1, 10, 13, 0, 0};
    // A Ref is held instead of a plain pointer so that the check after the reload can tell whether
    // the manager was destroyed.
    pw::Ref<NotificationManager> manager = world.Create("Notifications")->AddComponent<NotificationManager>();
    world.Step();
    services.notifications.cancelled.clear();
    world.ReloadMain(2);
    ASSERT_TRUE(manager);
    EXPECT_EQ(NotificationManager::instance, manager);
    EXPECT_EQ(services.notifications.Scheduled().size(), 29u);
}

}  // namespace
