/*
 * Keeps the device's reminders in line with the player's presence. Start rebuilds the daily set
 * from localised texts; pausing or quitting schedules the come-back reminder, and resuming
 * withdraws it. shortNotiId ties these together: -1 means that none is known to be pending.
 */
#include "notifications/NotificationManager.h"

#include "engine/Log.h"
#include "localisation/GameLanguage.h"
#include "notifications/NotificationSupport.h"

// Texts come first because scheduling uses them, and the old reminders go before new ones are
// added, or each launch would double them.
void NotificationManager::Init() {
    LocaliseTexts();
    NotificationSupport::CancelAllScheduledNotifications();
    SendDayNotification();
}

void NotificationManager::LocaliseTexts() {
    GameLanguage* language = GameLanguage::instance.Get();
    if (!language) return;
    auto table = language->dictionary().find(language->crr_lang_code);
    if (table == language->dictionary().end()) return;
    // Stops at the shorter list; a missing or empty translation keeps the text already there.
    for (size_t i = 0; i < notiKeys.size() && i < notificationTexts.size(); ++i)
        if (auto text = table->second.find(notiKeys[i]); text != table->second.end() && !text->second.empty())
            notificationTexts[i] = text->second;
}

void NotificationManager::SendDayNotification() {
    const std::string* noon = Text(0);
    const std::string* evening = Text(1);
    // Day 0 is today, so a launch at 13:00 gets no noon reminder today and schedules 29 instead of
    // 30.
    for (int day = 0; day < kDays; ++day) {
        if (noon) NotificationSupport::CreateNotificationDayZ(*noon, day, 12, 0);
        if (evening) NotificationSupport::CreateNotificationDayZ(*evening, day, 20, 0);
    }
}

void NotificationManager::SendShortNoti(int time) {
    pw::Log::Info("Show notification");
    // A quit can follow a pause, so the earlier reminder is replaced and the wait starts afresh.
    if (shortNotiId != -1) NotificationSupport::CancelScheduleNotification(shortNotiId);
    // Stays -1 when there is no third text.
    shortNotiId = -1;
    if (const std::string* text = Text(2)) shortNotiId = NotificationSupport::CreateNotification(*text, time);
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (paused) {
        SendShortNoti(kComeBackSeconds);
    } else if (shortNotiId != -1) {
        NotificationSupport::CancelScheduleNotification(shortNotiId);
        shortNotiId = -1;
    }
}

// The pointer leads into notificationTexts and holds only until that list changes.
const std::string* NotificationManager::Text(size_t index) const {
    if (index < notificationTexts.size()) return &notificationTexts[index];
    pw::Log::Warning("[NotificationManager] no reminder text at index " + std::to_string(index) +
                     "; that reminder is not scheduled. Give stringNotis three texts.");
    return nullptr;
}
