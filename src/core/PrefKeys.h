#pragma once
// Every key of the preference store with its default (the value read when the key is absent).
// Keys marked "presence" are only tested for existence.
#include <string>

struct PrefKeys {
    static constexpr const char* PlayerData = "PlayerData";  // string (JSON), default empty
    static constexpr const char* Level = "Level";            // int, 0: 0-based level to play next
    static constexpr int LevelDefault = 0;
    static constexpr const char* CountPlay = "count-play-";   // + level index: int, 0
    static constexpr const char* PlayerName = "player_name";  // string, "Player"
    static constexpr const char* PlayerNameDefault = "Player";
    static constexpr const char* Played = "Played";     // int, set to 1 at every match start
    static constexpr const char* Rate = "Rate";         // int, presence
    static constexpr const char* ShowAds = "show_ads";  // int, 1
    static constexpr int ShowAdsDefault = 1;
    static constexpr const char* Language = "SETTING_LANG";            // string, empty
    static constexpr const char* Sound = "SOUND";                      // int, 1
    static constexpr const char* Music = "MUSIC";                      // int, 1
    static constexpr const char* Vibration = "VIBRATION";              // int, 1
    static constexpr const char* FirstLoading = "FirstLoading";        // int, presence
    static constexpr const char* FirstGame = "FirstGame";              // int, set to 1
    static constexpr const char* NoAds = "NoAds";                      // int, 0
    static constexpr const char* TimeInstall = "timeInstall";          // int seconds, now
    static constexpr const char* TimeLastOpen = "timeLastOpen";        // int seconds, now
    static constexpr const char* DayLastOpen = "dayLastOpen";          // int day number, today
    static constexpr const char* DaysPlayed = "daysPlayed";            // int, 0
    static constexpr const char* AdsShowResume = "ads_show_resume";    // int
    static constexpr const char* AdResumeConfig = "ad_resume_config";  // int, 0 (written when absent)
    static constexpr const char* InterTime = "inter_time";             // int, 25 (written when absent)
    static constexpr const char* InterResume = "inter_resume";         // int, 1 (written when absent)
    static constexpr const char* RateConfig = "rate_config";           // int, 3 (written when absent)
    static constexpr const char* FirstWinLevel = "first_win_level_";   // + level number: int, presence
    static constexpr const char* DayOfYear = "DayOfYear";              // int, -1
    static constexpr const char* DayPlay = "DayPlay";                  // int, -1
    static constexpr const char* ColorBlind = "COLOR_BLIND";           // int, 0
    static constexpr const char* CalmMotion = "CALM_MOTION";           // int, 0
    static constexpr const char* HowToPlayShown = "HowToPlayShown";    // int, 0 (1 once the popup has shown)

    static std::string CountPlayKey(int levelIndex) { return CountPlay + std::to_string(levelIndex); }
};
