/*
 * Turns three JSON texts into one CourseData by laying the values found over the defaults the
 * structs start with, so a missing key keeps its default. Load reads the files and hands their
 * texts to Parse, where a text that is empty or no JSON object becomes an empty object and changes
 * nothing. Courses, names and tuning are then read in that order inside one try block: a value of
 * the wrong type that throws ends the reading there, and what was stored before it stays. Parse
 * returns at least one course.
 */
#include "content/CourseData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace content {

namespace {

using nlohmann::json;

// Used in two directions: ReadEntry looks up a layout's "bridge" text here, and ReadTuning walks
// the whole table to pick entries out of "bridges". A kind without a row can be neither laid by
// name nor tuned.
const std::map<std::string, BridgeType> kBridgeNames{{"Normal", BridgeType::Normal},
                                                     {"Ice", BridgeType::Ice},
                                                     {"Normal_Stair", BridgeType::Normal_Stair},
                                                     {"Ice_Bridge", BridgeType::Ice_Bridge},
                                                     {"Lava", BridgeType::Lava},
                                                     {"Elevator", BridgeType::Elevator},
                                                     {"Ray", BridgeType::Ray},
                                                     {"Ice_Auto", BridgeType::Ice_Auto},
                                                     {"Normal_x2", BridgeType::Normal_x2},
                                                     {"Ice_x2", BridgeType::Ice_x2},
                                                     {"Ice_Auto_x2", BridgeType::Ice_Auto_x2}};
const std::map<std::string, IslandType> kIslandNames{{"Normal", IslandType::Normal},
                                                     {"Squid_doll_1", IslandType::Squid_doll_1},
                                                     {"Squid_doll_2", IslandType::Squid_doll_2},
                                                     {"Squid_sol_1", IslandType::Squid_sol_1},
                                                     {"Squid_sol_2", IslandType::Squid_sol_2},
                                                     {"Squid_sol_3", IslandType::Squid_sol_3}};

// Gives an empty text on failure, which ParseText accepts without logging a second error.
std::string ReadFile(const char* name) {
    std::string text, why;
    if (!pw::FileText::Read(pw::Paths::AssetDir() / name, text, why)) {
        pw::Log::Error(std::string("[content] cannot read data/") + name + " because " + why +
                       "; using the built-in values");
        return {};
    }
    return text;
}

json ParseText(const std::string& text, const char* file) {
    if (text.empty()) return json::object();
    // The false turns exceptions off, so a syntax error comes back as a discarded value and is
    // logged here under the file's name.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        pw::Log::Error(std::string("[content] data/") + file + " is not a JSON object; using the built-in values");
        return json::object();
    }
    return j;
}

// The island template an entry names ("template": 0 to 9); -1 when it names none or a bad one.
int ChosenTemplate(const json& e) {
    if (!e.contains("template")) return -1;
    const json& t = e["template"];
    // 3 is taken; -2, 3.0 and "3" are logged and give -1, like an absent key.
    if (t.is_number_integer() && t.get<int>() >= 0) return t.get<int>();
    pw::Log::Error("[content] data/courses.json: island template " + t.dump() + " is not a template number; ignored");
    return -1;
}

// One layout entry; false (with an error) for a kind the game does not know.
bool ReadEntry(const json& e, MapInfo& info) {
    // An entry with both keys is read as a bridge, since that test comes first. A name that is no
    // string throws and ends up in Parse's catch instead of returning false.
    if (e.contains("bridge")) {
        auto it = kBridgeNames.find(e.value("bridge", ""));
        if (it == kBridgeNames.end()) return false;
        info = {MapElementType::Bridge, it->second};
    } else if (e.contains("island")) {
        auto it = kIslandNames.find(e.value("island", ""));
        if (it == kIslandNames.end()) return false;
        info = {MapElementType::Island,   BridgeType::Normal,     it->second,
                e.value("animal", false), e.value("boss", false), ChosenTemplate(e)};
    } else if (e.value("end", false)) {
        info = {MapElementType::EndGame};
    } else {
        return false;
    }
    return true;
}

void ReadCourses(const json& j, CourseData& d) {
    if (!j.contains("courses") || !j["courses"].is_array()) return;
    for (const json& c : j["courses"]) {
        PreparedCourse course;
        course.special = c.value("special", false);
        for (const json& e : c.value("layout", json::array())) {
            MapInfo info;
            if (ReadEntry(e, info))
                course.layout.push_back(info);
            else
                pw::Log::Error("[content] data/courses.json: unknown layout entry " + e.dump() + " left out");
        }
        // Stored once its layout is complete: an unknown entry costs only itself, while a throw
        // loses this course and those after it.
        d.courses.push_back(std::move(course));
    }
}

void ReadRacer(const json& j, const char* name, RacerTuning& r) {
    if (!j.contains(name) || !j[name].is_object()) return;
    const json& t = j[name];
    r.speed = t.value("speed", r.speed);
    r.speedSnow = t.value("speed_snow", r.speedSnow);
    r.speedSnowEnd = t.value("speed_snow_end", r.speedSnowEnd);
    // This returns early, so a value that does not depend on speed_by_level has to be read above
    // it.
    if (!t.contains("speed_by_level") || !t["speed_by_level"].is_object()) return;
    const json& s = t["speed_by_level"];
    SpeedByLevel& v = r.speedByLevel;
    v.first = s.value("first", v.first);
    v.base = s.value("base", v.base);
    v.perLevel = s.value("per_level", v.perLevel);
    v.max = s.value("max", v.max);
}

void ReadTuning(const json& j, CourseData& d) {
    // Courses have lanes for three or four racers; the scene and the prepared courses both read
    // the number from here.
    const int racers = j.value("racers", d.racers);
    // 6 becomes 4 and 2 becomes 3, each with the warning below.
    d.racers = std::clamp(racers, CourseData::kMinRacers, CourseData::kMaxRacers);
    if (d.racers != racers)
        pw::Log::Warning("[content] data/tuning.json: \"racers\" is " + std::to_string(racers) + "; " +
                         std::to_string(d.racers) + " racers play. Set it to 3 or 4.");
    if (j.contains("player")) d.startCoins = j["player"].value("start_coins", d.startCoins);
    for (const auto& [name, type] : kBridgeNames) {
        if (!j.contains("bridges") || !j["bridges"].contains(name)) continue;
        const json& b = j["bridges"][name];
        // Starts from the defaults for each kind: {"length": 12} alone stores length 12, energy 4
        // and rise 0.
        BridgeTuning t;
        t.length = b.value("length", t.length);
        t.energy = b.value("energy", t.energy);
        t.rise = b.value("rise", t.rise);
        d.bridges[type] = t;
    }
    ReadRacer(j, "player_racer", d.player);
    ReadRacer(j, "computer_racer", d.computer);
    // An entry that is no number is skipped rather than thrown on, and the names are kept without
    // a check against a list.
    if (j.contains("boss_speed") && j["boss_speed"].is_object())
        for (const auto& [name, v] : j["boss_speed"].items())
            if (v.is_number()) d.bossSpeed[name] = v.get<float>();
}

}  // namespace

// A kind absent from the tuning gets length 9, energy 4 and rise 0, the values a partial entry
// also starts from.
BridgeTuning CourseData::Bridge(BridgeType type) const {
    auto it = bridges.find(type);
    return it == bridges.end() ? BridgeTuning{} : it->second;
}

float CourseData::BossSpeed(const std::string& name) const {
    auto it = bossSpeed.find(name);
    return it == bossSpeed.end() ? 3.0f : it->second;
}

CourseData CourseData::Load() {
    return Parse(ReadFile("courses.json"), ReadFile("names.json"), ReadFile("tuning.json"));
}

CourseData CourseData::Parse(const std::string& courses, const std::string& names, const std::string& tuning) {
    CourseData d;
    try {
        ReadCourses(ParseText(courses, "courses.json"), d);
        json n = ParseText(names, "names.json");
        for (const json& e : n.value("names", json::array()))
            if (e.is_object()) d.names.info.listBotInfo.push_back({e.value("name", ""), e.value("nation", "")});
        // Last in the order, so a type error in the courses or names leaves the tuning at its
        // defaults.
        ReadTuning(ParseText(tuning, "tuning.json"), d);
    } catch (const json::exception& e) {
        pw::Log::Error(std::string("[content] the match data has a value of the wrong type (") + e.what() +
                       "); the rest uses the built-in values");
    }
    // Placed after the catch so that it also covers a throw in the first course.
    if (d.courses.empty())
        d.courses.push_back({false, {{MapElementType::Island}, {MapElementType::Bridge}, {MapElementType::EndGame}}});
    return d;
}

}  // namespace content
