#pragma once
// Schedules the local reminders: two a day for the next fifteen days, rebuilt at every launch,
// and one come-back reminder two hours after the player leaves, withdrawn on return.
#include <string>
#include <vector>

#include "core/SingletonComponent.h"

class NotificationManager : public SingletonComponent<NotificationManager> {
public:
    static constexpr int kComeBackSeconds = 7200;
    static constexpr int kDays = 15;

    // [0] noon reminder, [1] evening reminder, [2] come-back reminder.
    std::vector<std::string> notificationTexts = {
        "Your snowball is waiting! Come and race.",
        "New levels to win tonight. Roll in!",
        "We miss you! Your friends are racing without you.",
    };
    // The text-table keys of the three reminders; Init puts the player's language's texts into
    // notificationTexts (a key missing from the table keeps the text above).
    std::vector<std::string> notiKeys = {"noti_noon", "noti_evening", "noti_comeback"};
    int shortNotiId = -1;

    NotificationManager() { isDontDestroy = true; }

    void Start() override { Init(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { SendShortNoti(kComeBackSeconds); }

    void Init();
    void LocaliseTexts();
    void SendDayNotification();
    void SendShortNoti(int time);
    void SendQuitApplicationNotification() { SendShortNoti(kComeBackSeconds); }

private:
    // The text at that index, or null (with a warning) when the scene gave too few texts.
    const std::string* Text(size_t index) const;
};
