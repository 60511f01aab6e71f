/*
 * Supplies the event names that FirebaseManager sends.
 */
#pragma once
// Names of the game-flow analytics events.
class FirebaseEventID {
public:
    static constexpr const char* GAME_START = "game_start";
    static constexpr const char* GAME_END = "game_end";
    static constexpr const char* AD_START = "ad_start";
    static constexpr const char* AD_CLOSE = "ad_close";
    static constexpr const char* FIRST_LOADING = "first_loading";
    // The constant's spelling differs from its string; dashboards see only tutorial_start.
    static constexpr const char* TURORIAL_START = "tutorial_start";
    static constexpr const char* TUTORIAL_END = "tutorial_end";
};
