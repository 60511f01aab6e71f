/*
 * Gives the text keys for level, ad, loading and tutorial values a single spelling, as
 * compile-time pointers to string literals that need no object and stay valid for the whole run;
 * compare them by text, since equal pointers are not guaranteed.
 */
#pragma once
// Parameter names of the game-flow analytics events.
class FirebaseParamID {
public:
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
};
