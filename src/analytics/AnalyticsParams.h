/*
 * Fixes the parameter names that AnalyticsManager pairs with values when it sends an event. One
 * name can serve several events, so changing a string here affects each event that uses it.
 */
#pragma once
// Parameter names of the analytics events.
class AnalyticsParams {
public:
    // LogGameStart and LogGameEnd send their level argument plus one under this name, so 0 goes
    // out as 1.
    static constexpr const char* CURRENT_LEVEL = "current_level";
    static constexpr const char* LOSE_COUNT = "lose_count";
    static constexpr const char* TRY_COUNT = "try_count";
    static constexpr const char* RUN_TIME = "run_time";
    static constexpr const char* RESULT = "result";
    static constexpr const char* AD_LOCATION = "ad_location";
    static constexpr const char* AD_TYPE = "ad_type";
    static constexpr const char* AD_RESULT = "ad_result";
    static constexpr const char* LOADING_TIME = "loading_time";
    static constexpr const char* LOADING_STATUS = "loading_status";
    static constexpr const char* STEP = "step";
    static constexpr const char* STEP_TIME = "step_time";
    static constexpr const char* TUTORIAL_TIME = "tutorial_time";

    // Levels.
    static constexpr const char* LEVEL = "level";
    // Filled from GameHelper::GetUserLoginDay().
    static constexpr const char* DAY = "day";
    static constexpr const char* STAGE = "stage";
    static constexpr const char* DURATION = "duration";
    static constexpr const char* RETRY = "retry";
    static constexpr const char* REASON = "reason";
    static constexpr const char* STAGE_QUIT = "stage-quit";

    // Ads and ad revenue.
    static constexpr const char* PLACEMENT = "placement";
    static constexpr const char* ERRORMSG = "errormsg";
    // LogRevenuePaid sends "applovin" here, LogRevenueMediation "AppLovin" and LogRevenueAppOpen
    // "AdMob", so filters on it must allow for the letter case.
    static constexpr const char* AD_PLATFORM = "ad_platform";
    static constexpr const char* AD_SOURCE = "ad_source";
    static constexpr const char* AD_UNIT_NAME = "ad_unit_name";
    static constexpr const char* AD_FORMAT = "ad_format";
    static constexpr const char* CURRENCY = "currency";
    // The revenue methods send it as a number together with the currency, which is fixed to USD.
    static constexpr const char* VALUE = "value";
    static constexpr const char* COUNTRY_CODE = "country_code";

    // A generic event's one parameter is named by its message with this after it.
    static constexpr const char* MESSAGE_SUFFIX = "empty";
};
