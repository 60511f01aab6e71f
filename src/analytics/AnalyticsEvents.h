/*
 * Fixes the text that AnalyticsManager passes to its send helpers as the event name. The strings
 * are compile-time constants, so using one needs no instance and no start-up order. The sending
 * method, not the constant, decides which gate an event must pass.
 */
#pragma once
// Names of the analytics events, spelt as the dashboards know them (misspellings included: a
// renamed event would start a new series).
class AnalyticsEvents {
public:
    static constexpr const char* GAME_START = "game_start";
    static constexpr const char* GAME_END = "game_end";
    static constexpr const char* AD_START = "ad_start";
    static constexpr const char* AD_CLOSE = "ad_close";
    static constexpr const char* FIRST_LOADING = "first_loading";
    static constexpr const char* TUTORIAL_START = "tutorial_start";
    static constexpr const char* TUTORIAL_END = "tutorial_end";

    // Levels.
    static constexpr const char* LEVEL_START = "level_start";
    // LogLevelComplete also writes the level's first-win key after sending this, which ends all
    // three level events for that level.
    static constexpr const char* LEVEL_COMPLETE = "level_complete";
    static constexpr const char* LEVEL_FAIL = "level_fail";

    // Ads, as the managers report them.
    static constexpr const char* ADS_REWARD_COMPLETE = "ads_reward_complete";
    static constexpr const char* AD_INTER_SHOW = "ad_inter_show";
    static constexpr const char* AD_BANNER_SHOW = "ad_banner_show";
    static constexpr const char* AD_INTER_LOADED = "ad_inter_loaded";
    // Shared by the three revenue methods of AnalyticsManager; the ad_platform, ad_source and
    // ad_format parameters tell their reports apart.
    static constexpr const char* AD_IMPRESSION = "ad_impression";
    static constexpr const char* AF_INTERS_ADMOB = "af_inters_admob";
    static constexpr const char* ADS_INTER_DISPLAY_FAIL_ADMOB = "ads_inter_display_fail_admob";
    static constexpr const char* ADS_INTER_LOAD_FAIL_ADMOB = "ads_inter_load_fail_admob";
    static constexpr const char* REWARD_CLICK = "reward_click";
    static constexpr const char* AF_REWARD = "af_reward";
    static constexpr const char* REWARD_FAIL = "reward_fail";
    static constexpr const char* REWARD_COMPLETE = "reward_complete";
    static constexpr const char* INTER_ATTEMPT = "inter_attempt";
    static constexpr const char* AF_INTERS = "af_inters";
    static constexpr const char* ADS_INTER_DISPLAY_FAIL = "ads_inter_display_fail";
    static constexpr const char* ADS_INTER_LOAD_FAIL = "ads_inter_load_fail";
    // Sent by LogAdsInterLoadFailLatest, whose name is spelt differently from the string.
    static constexpr const char* ADS_INTER_LOAD_FAIL_LASTEST = "ads_inter_load_fail_lastest";

    // Ads, as the mediation and app-open code report them.
    static constexpr const char* OPEN_APP = "open_app";
    // One letter short of inter_attempt above and a separate event: swapping the two constants
    // would move counts from one series to the other.
    static constexpr const char* INTER_ATTEMP = "inter_attemp";
    static constexpr const char* INTER_MAX = "inter_max";
    static constexpr const char* INTER_ADMOB = "inter_admob";
    static constexpr const char* INTER_LOST = "inter_lost";
    static constexpr const char* INTER_MAX_LOADED = "inter_max_loaded";
    static constexpr const char* INTER_MAX_LOAD_FAILED = "inter_max_load_failed";
    static constexpr const char* INTER_MAX_SHOW_FAILED = "inter_max_show_failed";
    static constexpr const char* INTER_MAX_DISMIS = "inter_max_dismis";
    static constexpr const char* SHOW_INTER_MAX = "show_inter_max";
    static constexpr const char* SHOW_REWARD_MAX = "show_reward_max";
    static constexpr const char* LOAD_BANNER_MAX = "load_banner_max";
    // The capitals belong to the name, since Firebase treats event names as case-sensitive.
    static constexpr const char* AF_AOA = "af_AOA";

    // Loading and rating.
    static constexpr const char* FIRST_LOADING_COMPLETE = "first_loading_complete";
    static constexpr const char* RATE = "Rate";
};
