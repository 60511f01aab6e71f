#pragma once
// The designers' numbers of the match, read once from data/: the five prepared courses
// (courses.json), the computer racers' names (names.json) and the tuning (tuning.json). A
// missing or broken file logs an error and leaves built-in values, so the game still starts.
#include <map>
#include <string>
#include <vector>

#include "course/MapInfo.h"
#include "match/state/HumanName.h"
#include "racers/AIPlayer.h"

namespace content {

struct PreparedCourse {
    bool special = false;
    std::vector<MapInfo> layout;
};

struct BridgeTuning {
    float length = 9;
    float energy = 4;
    float rise = 0;
};

// The scene values of one kind of racer. A computer racer's running speed comes by level.
struct RacerTuning {
    float speed = 6.5f;         // world units per second
    float speedSnow = 1.0f;     // ball scale per second of running
    float speedSnowEnd = 2.5f;  // ball scale per second on the end island's track
    SpeedByLevel speedByLevel;
};

struct CourseData {
    static constexpr int kMinRacers = 3, kMaxRacers = 4;

    std::vector<PreparedCourse> courses;
    HumanName names;
    int racers = 4;  // kept within kMinRacers..kMaxRacers when read
    int startCoins = 0;
    std::map<BridgeType, BridgeTuning> bridges;
    std::map<std::string, float> bossSpeed;
    RacerTuning player;
    RacerTuning computer;

    BridgeTuning Bridge(BridgeType type) const;
    float BossSpeed(const std::string& name) const;

    // Reads the three files from the asset folder.
    static CourseData Load();
    // Parses the texts (empty text: built-in values); errors name the file.
    static CourseData Parse(const std::string& courses, const std::string& names, const std::string& tuning);
};

}  // namespace content
