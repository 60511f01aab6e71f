// Every stored preference key, remote-settings key and analytics event or parameter name keeps its
// exact spelling (the saves, the remote settings and the dashboards know them by it), and none is
// written as a literal outside its table, where a typo would go unnoticed.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsParams.h"
#include "analytics/RemoteKeys.h"
#include "core/PrefKeys.h"

namespace {

// One row for each name. The spelling test compares value, read from the constant, with expected,
// typed by hand here. The scan of src/ goes by expected alone, so a wrong expected both fails the
// first test and makes the scan look for the wrong word.
struct Name {
    const char* constant;  // as written in code
    std::string_view value;
    std::string_view expected;
    // Relative to src/ with forward slashes, since the scan compares it as plain text with each
    // file's relative path.
    const char* table;    // the one file under src/ that may spell it out
    // Changes the match from equality to "begins with", so "count-play-" also catches a literal
    // such as "count-play-7".
    bool prefix = false;  // a key made by appending a number to it
};

// These four paths have to follow the headers when they move. With a stale path the scan would no
// longer recognise the table and would report the literals inside it.
constexpr const char* kPrefKeys = "core/PrefKeys.h";
constexpr const char* kRemoteKeys = "analytics/RemoteKeys.h";
constexpr const char* kEvents = "analytics/AnalyticsEvents.h";
constexpr const char* kParams = "analytics/AnalyticsParams.h";

// The label and the constant come from the same token, so they cannot drift apart, while text is a
// second, independent spelling. Deriving text from the constant would make the comparison pass
// whatever the header says.
#define PW_PREF(name, text) \
    { "PrefKeys::" #name, PrefKeys::name, text, kPrefKeys }
// Sets the last field, prefix, which the other macros leave at its default of false.
#define PW_PREF_PREFIX(name, text) \
    { "PrefKeys::" #name, PrefKeys::name, text, kPrefKeys, true }
#define PW_REMOTE(name, text) \
    { "RemoteKeys::" #name, RemoteKeys::name, text, kRemoteKeys }
#define PW_EVENT(name, text) \
    { "FirebaseEventID::" #name, AnalyticsEvents::name, text, kEvents }
#define PW_PARAM(name, text) \
    { "FirebaseParamID::" #name, AnalyticsParams::name, text, kParams }

// Built on the first call and shared by the tests after that; the list is const and static, so
// pointers to its rows stay valid. A constant without a row here is neither compared nor searched
// for, so a new key needs its row too. One spelling may stand in two rows: "inter_time" is both a
// preference key and a remote key, and "Rate" both a preference key and an event.
const std::vector<Name>& Names() {
    static const std::vector<Name> names = {
        PW_PREF(PlayerData, "PlayerData"),
        PW_PREF(Level, "Level"),
        PW_PREF_PREFIX(CountPlay, "count-play-"),
        PW_PREF(PlayerName, "player_name"),
        PW_PREF(Played, "Played"),
        PW_PREF(Rate, "Rate"),
        PW_PREF(ShowAds, "show_ads"),
        PW_PREF(Language, "SETTING_LANG"),
        PW_PREF(Sound, "SOUND"),
        PW_PREF(Music, "MUSIC"),
        PW_PREF(Vibration, "VIBRATION"),
        PW_PREF(FirstLoading, "FirstLoading"),
        PW_PREF(FirstGame, "FirstGame"),
        PW_PREF(NoAds, "NoAds"),
        PW_PREF(TimeInstall, "timeInstall"),
        PW_PREF(TimeLastOpen, "timeLastOpen"),
        PW_PREF(DayLastOpen, "dayLastOpen"),
        PW_PREF(DaysPlayed, "daysPlayed"),
        PW_PREF(AdsShowResume, "ads_show_resume"),
        PW_PREF(AdResumeConfig, "ad_resume_config"),
        PW_PREF(InterTime, "inter_time"),
        PW_PREF(InterResume, "inter_resume"),
        PW_PREF(RateConfig, "rate_config"),
        PW_PREF_PREFIX(FirstWinLevel, "first_win_level_"),
        PW_PREF(DayOfYear, "DayOfYear"),
        PW_PREF(DayPlay, "DayPlay"),
        PW_PREF(ColorBlind, "COLOR_BLIND"),
        PW_PREF(CalmMotion, "CALM_MOTION"),
        PW_PREF(HowToPlayShown, "HowToPlayShown"),

        PW_REMOTE(InterTime, "inter_time"),
        PW_REMOTE(CollapseTime, "collapse_time"),
        PW_REMOTE(IsCheckInternet, "isCheckInternet"),
        PW_REMOTE(IsNoel, "isNoel"),
        PW_REMOTE(IsUseMrec, "isUseMrec"),
        PW_REMOTE(EnableAnimal, "enable_animal"),
        PW_REMOTE(LevelShowRate, "LEVEL_SHOW_RATE"),

        PW_EVENT(GAME_START, "game_start"),
        PW_EVENT(GAME_END, "game_end"),
        PW_EVENT(AD_START, "ad_start"),
        PW_EVENT(AD_CLOSE, "ad_close"),
        PW_EVENT(FIRST_LOADING, "first_loading"),
        PW_EVENT(TUTORIAL_START, "tutorial_start"),
        PW_EVENT(TUTORIAL_END, "tutorial_end"),
        PW_EVENT(LEVEL_START, "level_start"),
        PW_EVENT(LEVEL_COMPLETE, "level_complete"),
        PW_EVENT(LEVEL_FAIL, "level_fail"),
        PW_EVENT(ADS_REWARD_COMPLETE, "ads_reward_complete"),
        PW_EVENT(AD_INTER_SHOW, "ad_inter_show"),
        PW_EVENT(AD_BANNER_SHOW, "ad_banner_show"),
        PW_EVENT(AD_INTER_LOADED, "ad_inter_loaded"),
        PW_EVENT(AD_IMPRESSION, "ad_impression"),
        PW_EVENT(AF_INTERS_ADMOB, "af_inters_admob"),
        PW_EVENT(ADS_INTER_DISPLAY_FAIL_ADMOB, "ads_inter_display_fail_admob"),
        PW_EVENT(ADS_INTER_LOAD_FAIL_ADMOB, "ads_inter_load_fail_admob"),
        PW_EVENT(REWARD_CLICK, "reward_click"),
        PW_EVENT(AF_REWARD, "af_reward"),
        PW_EVENT(REWARD_FAIL, "reward_fail"),
        PW_EVENT(REWARD_COMPLETE, "reward_complete"),
        PW_EVENT(INTER_ATTEMPT, "inter_attempt"),
        PW_EVENT(AF_INTERS, "af_inters"),
        PW_EVENT(ADS_INTER_DISPLAY_FAIL, "ads_inter_display_fail"),
        PW_EVENT(ADS_INTER_LOAD_FAIL, "ads_inter_load_fail"),
        PW_EVENT(ADS_INTER_LOAD_FAIL_LASTEST, "ads_inter_load_fail_lastest"),
        PW_EVENT(OPEN_APP, "open_app"),
        PW_EVENT(INTER_ATTEMP, "inter_attemp"),
        PW_EVENT(INTER_MAX, "inter_max"),
        PW_EVENT(INTER_ADMOB, "inter_admob"),
        PW_EVENT(INTER_LOST, "inter_lost"),
        PW_EVENT(INTER_MAX_LOADED, "inter_max_loaded"),
        PW_EVENT(INTER_MAX_LOAD_FAILED, "inter_max_load_failed"),
        PW_EVENT(INTER_MAX_SHOW_FAILED, "inter_max_show_failed"),
        PW_EVENT(INTER_MAX_DISMIS, "inter_max_dismis"),
        PW_EVENT(SHOW_INTER_MAX, "show_inter_max"),
        PW_EVENT(SHOW_REWARD_MAX, "show_reward_max"),
        PW_EVENT(LOAD_BANNER_MAX, "load_banner_max"),
        PW_EVENT(AF_AOA, "af_AOA"),
        PW_EVENT(FIRST_LOADING_COMPLETE, "first_loading_complete"),
        PW_EVENT(RATE, "Rate"),

        PW_PARAM(CURRENT_LEVEL, "current_level"),
        PW_PARAM(LOSE_COUNT, "lose_count"),
        PW_PARAM(TRY_COUNT, "try_count"),
        PW_PARAM(RUN_TIME, "run_time"),
        PW_PARAM(RESULT, "result"),
        PW_PARAM(AD_LOCATION, "ad_location"),
        PW_PARAM(AD_TYPE, "ad_type"),
        PW_PARAM(AD_RESULT, "ad_result"),
        PW_PARAM(LOADING_TIME, "loading_time"),
        PW_PARAM(LOADING_STATUS, "loading_status"),
        PW_PARAM(STEP, "step"),
        PW_PARAM(STEP_TIME, "step_time"),
        PW_PARAM(TUTORIAL_TIME, "tutorial_time"),
        PW_PARAM(LEVEL, "level"),
        PW_PARAM(DAY, "day"),
        PW_PARAM(STAGE, "stage"),
        PW_PARAM(DURATION, "duration"),
        PW_PARAM(RETRY, "retry"),
        PW_PARAM(REASON, "reason"),
        PW_PARAM(STAGE_QUIT, "stage-quit"),
        PW_PARAM(PLACEMENT, "placement"),
        PW_PARAM(ERRORMSG, "errormsg"),
        PW_PARAM(AD_PLATFORM, "ad_platform"),
        PW_PARAM(AD_SOURCE, "ad_source"),
        PW_PARAM(AD_UNIT_NAME, "ad_unit_name"),
        PW_PARAM(AD_FORMAT, "ad_format"),
        PW_PARAM(CURRENCY, "currency"),
        PW_PARAM(VALUE, "value"),
        PW_PARAM(COUNTRY_CODE, "country_code"),
        PW_PARAM(MESSAGE_SUFFIX, "empty"),
    };
    return names;
}

// Words another vocabulary of the game shares, allowed where the line shows that use.
struct OtherUse {
    std::string_view text;
    // A piece of the source line on which the literal starts. It includes the call around the
    // word, so the word alone excuses nothing, and reformatting that call in src/ can make the
    // entry stop matching.
    std::string_view onLine;
    const char* what;
};
// Each entry excuses one literal, not a whole line. The call PanelText("level", "Level") holds two
// literals that both match a name, so it needs two entries with the same onLine.
const OtherUse kOtherUses[] = {
    {"stage", "SetInteger(\"stage\"", "the racers' animator parameter"},
    {"stage", "AddParameter(\"stage\"", "the racers' animator parameter"},
    {"stage", "Equals, \"stage\"", "the racers' animator parameter"},
    {"player_name", "GetOr(\"player_name\"", "the text table's key"},
    {"player_name", "PanelText(\"player_name\"", "the text table's key"},
    {"player_name", "Attach(hint, \"player_name\"", "the text table's key"},
    {"level", "PanelText(\"level\", \"Level\")", "the text table's key"},
    {"Level", "PanelText(\"level\", \"Level\")", "the text shown when the text table lacks it"},
};

struct Literal {
    // Counted from 1, and the line where the literal opens, even if a raw string ends further
    // down.
    int line;
    // The characters between the quotes as the source has them: escapes stay undecoded, backslash
    // included.
    std::string text;
};

// The string literals of a C++ source, comments and character literals left out.
std::vector<Literal> Literals(const std::string& code) {
    // A single pass with i as the read position and line as its line number. Each branch consumes
    // a whole token, so a quote inside a comment, or two slashes inside a string, is never taken
    // for the start of something new.
    std::vector<Literal> out;
    int line = 1;
    size_t i = 0;
    // Moves i just past the next end marker, or to the end of the code if there is none, and
    // counts the newlines it passes so that later literals keep their right line.
    auto skipTo = [&](std::string_view end) {
        size_t j = code.find(end, i);
        j = j == std::string::npos ? code.size() : j + end.size();
        for (size_t k = i; k < j; ++k) line += code[k] == '\n';
        i = j;
    };
    while (i < code.size()) {
        const char c = code[i];
        if (code.compare(i, 2, "//") == 0) {
            // The newline belongs to the skipped part, so it is counted here and not a second time
            // by the last branch.
            skipTo("\n");
        } else if (code.compare(i, 2, "/*") == 0) {
            skipTo("*/");
        } else if (c == 'R' && i + 1 < code.size() && code[i + 1] == '"') {
            // The delimiter between the quote and the parenthesis decides what closes the string.
            // For R"x(inter_max)x" it is x, so end becomes )x" and a plain quote inside the text
            // does not end it.
            const size_t open = code.find('(', i);
            const std::string end = ")" + code.substr(i + 2, open - i - 2) + "\"";
            // Saved before skipTo, which moves line on when the raw string spans several lines.
            const int at = line;
            i = open + 1;
            const size_t start = i;
            skipTo(end);
            // By now i stands after the closing marker, so its length comes off: in the example 12
            // characters were passed, less 3 for )x", which leaves the 9 of inter_max.
            out.push_back({at, code.substr(start, i - start - end.size())});
        } else if (c == '"' || c == '\'') {
            std::string text;
            size_t j = i + 1;
            // Only the quote character that opened the literal closes it, so '"' is read as one
            // character literal and opens no string. A newline stops the loop as well, which keeps
            // an unpaired quote from swallowing the rest of the file.
            while (j < code.size() && code[j] != c && code[j] != '\n') {
                // A backslash is copied along with the character after it, so an escaped quote
                // does not end the literal.
                if (code[j] == '\\' && j + 1 < code.size()) text += code[j++];
                text += code[j++];
            }
            // Character literals go through the same loop only to be stepped over.
            if (c == '"') out.push_back({line, text});
            i = j + 1;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            // Words and numbers are consumed whole. In a number the apostrophe is a digit
            // separator, so 1'000 opens no character literal; after an identifier it does open
            // one, as in L'x', and the loop stops before it.
            const bool number = std::isdigit(static_cast<unsigned char>(c));
            while (i < code.size() && (std::isalnum(static_cast<unsigned char>(code[i])) || code[i] == '_' ||
                                       (number && code[i] == '\''))) {
                ++i;
            }
            // With a longer prefix such as u8R the loop has already passed the R. Stepping back
            // one character lets the next round enter the raw string branch, which expects to
            // start on the R.
            if (i < code.size() && code[i] == '"' && code[i - 1] == 'R') --i;  // a raw string's prefix
        } else {
            line += c == '\n';
            ++i;
        }
    }
    return out;
}

// Case counts, and a name inside a longer literal is no match: "level" matches neither "Level" nor
// "level_start".
bool Matches(const Name& name, std::string_view literal) {
    return name.prefix ? literal.starts_with(name.expected) : literal == name.expected;
}

bool IsOtherUse(std::string_view text, std::string_view line) {
    for (const OtherUse& use : kOtherUses) {
        if (use.text == text && line.find(use.onLine) != std::string_view::npos) return true;
    }
    return false;
}

// One line per literal that spells out a name outside its table, naming the file, the line and
// the constant to use instead.
std::vector<std::string> LiteralsOutsideTables(const std::filesystem::path& src) {
    std::vector<std::string> problems;
    // The order in which files are visited is unspecified, so the order of the problems may differ
    // between machines.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        static const std::set<std::string> kSources = {".h", ".hpp", ".cpp", ".cc", ".inl"};
        if (!entry.is_regular_file() || !kSources.count(ext)) continue;
        // generic_string gives forward slashes on Windows too, as the table paths have.
        const std::string rel = entry.path().lexically_relative(src).generic_string();
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << file.rdbuf();
        const std::string code = buffer.str();
        // Split from the same text that Literals reads, so line n of a literal is lines[n - 1].
        std::vector<std::string> lines;
        std::istringstream text(code);
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        for (const Literal& literal : Literals(code)) {
            // Gathers the tables of all the rows that match, because a spelling shared by two
            // tables may be written in either. The literal "inter_time" is accepted in both
            // core/PrefKeys.h and analytics/RemoteKeys.h.
            std::set<std::string> tables;
            const Name* first = nullptr;
            for (const Name& name : Names()) {
                if (!Matches(name, literal.text)) continue;
                tables.insert(name.table);
                // Only the message uses it: for a shared spelling it suggests the constant listed
                // first, so a stray "Rate" is reported as PrefKeys::Rate even where an event was
                // meant.
                if (!first) first = &name;
            }
            if (!first || tables.count(rel)) continue;
            std::string_view line;
            if (literal.line <= int(lines.size())) line = lines[literal.line - 1];
            if (IsOtherUse(literal.text, line)) continue;
            problems.push_back("src/" + rel + ":" + std::to_string(literal.line) + ": \"" + literal.text +
                               "\" spells out " + first->constant + " (from " + first->table + "); use the constant");
        }
    }
    return problems;
}

}  // namespace

TEST(KeysAndEvents, EveryStoredKeyRemoteKeyAndAnalyticsNameKeepsItsExactSpelling) {
    // EXPECT lets the loop go on after a mismatch, so one run lists every name that changed.
    for (const Name& name : Names()) EXPECT_EQ(name.value, name.expected) << name.constant;
}

TEST(KeysAndEvents, TheScanFindsLiteralsButNotCommentsOrTheOtherUsesOfAWord) {
    // Five lines, each with a trap: a quoted name in either kind of comment, a digit separator, a
    // quote as a character literal, a raw string with a delimiter, and a word with another use.
    const std::string code =
        "// \"Level\" in a comment\n"
        "/* \"SOUND\" */ int a = 1'000;\n"
        "char q = '\"'; auto k = \"SOUND\";\n"
        "auto r = R\"x(inter_max)x\";\n"
        "anim->SetInteger(\"stage\", 1);\n";
    std::vector<Literal> literals = Literals(code);
    // Has to be an ASSERT, as the lines below index the list.
    ASSERT_EQ(literals.size(), 3u);
    EXPECT_EQ(literals[0].text, "SOUND");
    EXPECT_EQ(literals[0].line, 3);
    EXPECT_EQ(literals[1].text, "inter_max");
    // Literals still returns the excused word; the excuse is applied later, by IsOtherUse.
    EXPECT_EQ(literals[2].text, "stage");
    EXPECT_TRUE(IsOtherUse("stage", "anim->SetInteger(\"stage\", 1);"));
    EXPECT_FALSE(IsOtherUse("stage", "Send(\"x\", {{\"stage\", 1}});"));
}

TEST(KeysAndEvents, NoKeyOrEventNameIsWrittenAsALiteralOutsideItsTable) {
    // PW_SOURCE_DIR has to be defined by the build as the project's root, the folder that holds
    // src/.
    const std::filesystem::path src = std::filesystem::path(PW_SOURCE_DIR) / "src";
    // Stops here with the path in the message, as the directory iterator would throw on a folder
    // that does not exist.
    ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
    const std::vector<std::string> problems = LiteralsOutsideTables(src);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}
