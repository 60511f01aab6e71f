#pragma once
// Names of the values the remote settings service holds for the game (see RemoteValues for what
// each one sets).
struct RemoteKeys {
    static constexpr const char* InterTime = "inter_time";
    static constexpr const char* CollapseTime = "collapse_time";
    static constexpr const char* IsCheckInternet = "isCheckInternet";
    static constexpr const char* IsNoel = "isNoel";
    static constexpr const char* IsUseMrec = "isUseMrec";
    static constexpr const char* EnableAnimal = "enable_animal";
    static constexpr const char* LevelShowRate = "LEVEL_SHOW_RATE";
};
