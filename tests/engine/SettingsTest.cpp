/*
 * Checks the settings store: a shipped JSON file, a user file merged over it, and flag values laid
 * on top, read back through dotted paths with a default for what is absent or of the wrong kind.
 * The fixture writes a small shipped file into a scratch directory and listens to the log, so a
 * test can write its own user file, load both, and inspect the values, the last error and the
 * messages. The last two tests do without the fixture: one loads the real shipped settings, the
 * other checks the registered instance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "support/ScratchDir.h"

namespace pw {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The listener captures the fixture, so TearDown must remove it before the fixture goes
        // away.
        logId = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
            if (level == LogLevel::Warning) warnings.emplace_back(text);
        });
        Write(shipped, R"({
            "app": {"id": "com.example", "store_url": "https://example.test/store"},
            "window": {"width": 540, "height": 960},
            "ads": {"mediation_key": "SHIPPED-KEY-123", "units": {"banner": "b-1"},
                    "house": {"latency_ms": {"banner": 200, "rewarded": 400}, "revenue": 0.002}},
            "list": [10, 20],
            "dev_host": false
        })");
    }
    void TearDown() override {
        Log::RemoveListener(logId);
        Log::SetEcho(true);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load.
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
    // A document of that many objects, each inside the last.
    static std::string Nested(int depth) {
        // Nested(2) gives {"a":{"a":1}}: the depth counts objects, not the number inside.
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"a\":";
        text += "1";
        text.append(size_t(depth), '}');
        return text;
    }

    // Must stay declared before the two paths, whose initializers use it.
    pwtest::ScratchDir dir;
    std::filesystem::path shipped = dir / "settings.json";
    std::filesystem::path user = dir / "user.json";
    std::vector<std::string> errors, warnings;
    int logId = 0;
};

TEST_F(SettingsTest, UserFileMergesMemberByMemberOverTheShippedOne) {
    Write(user, R"({"ads": {"house": {"latency_ms": {"banner": 50}}, "units": "none"}, "extra": {"a": 1}})");
    Settings s;
    ASSERT_TRUE(s.Load(shipped, user));
    EXPECT_EQ(s.GetInt("ads.house.latency_ms.banner"), 50);
    EXPECT_EQ(s.GetInt("ads.house.latency_ms.rewarded"), 400);  // a sibling the user left alone
    EXPECT_DOUBLE_EQ(s.GetDouble("ads.house.revenue"), 0.002);
    EXPECT_EQ(s.GetString("ads.units"), "none");  // a non-object replaces an object whole
    EXPECT_EQ(s.GetInt("extra.a"), 1);
    EXPECT_EQ(s.GetString("app.id"), "com.example");
}

TEST_F(SettingsTest, DottedLookupsFallBackToTheDefault) {
    Settings s;
    ASSERT_TRUE(s.Load(shipped, dir / "missing.json"));
    struct Case {
        const char* path;
        int expected;
    };
    // A number picks an array element counted from zero, so list.1 is 20 and list.2 is past the
    // end. Stepping into a plain value, an empty path and an empty segment all give the default.
    for (Case c : {Case{"window.width", 540}, Case{"window.depth", -1}, Case{"window.width.x", -1},
                   Case{"app.id", -1}, Case{"list.1", 20}, Case{"list.2", -1}, Case{"", -1},
                   Case{"ads..units", -1}}) {
        EXPECT_EQ(s.GetInt(c.path, -1), c.expected) << c.path;
    }
    // Values beyond the range of int stop at its nearest end instead of wrapping; 2^40 shows that
    // this holds for integers as well as for doubles.
    s.Set("huge", 1e20);
    s.Set("big", std::int64_t(1) << 40);
    s.Set("tiny", -1e20);
    EXPECT_EQ(s.GetInt("huge"), INT_MAX);
    EXPECT_EQ(s.GetInt("big"), INT_MAX);
    EXPECT_EQ(s.GetInt("tiny"), INT_MIN);
    EXPECT_EQ(s.GetString("window.width", "def"), "def");
    EXPECT_FALSE(s.GetBool("dev_host", true));
    EXPECT_TRUE(s.GetBool("app.id", true));
    EXPECT_DOUBLE_EQ(s.GetDouble("window.height"), 960.0);
    EXPECT_NE(s.Find("ads.units"), nullptr);
    EXPECT_EQ(s.Find("nothing.here"), nullptr);
}

TEST_F(SettingsTest, FlagsOverrideBothFilesAndOutliveAReload) {
    Write(user, R"({"window": {"width": 720}})");
    Settings s;
    // Set before Load on purpose: width is 540 in the shipped file and 720 in the user file, and
    // the flag's 1080 must still win after both are read.
    s.Set("window.width", 1080);
    s.Set("new.deep.value", "x");
    ASSERT_TRUE(s.Load(shipped, user));
    EXPECT_EQ(s.GetInt("window.width"), 1080);
    EXPECT_EQ(s.GetString("new.deep.value"), "x");
    // SetText takes text as typed: 1280 becomes a number and true a bool, while a URL is not JSON
    // and stays a string.
    s.SetText("window.height", "1280");
    s.SetText("dev_host", "true");
    s.SetText("app.id", "12345");  // stays text: the setting is a string
    s.SetText("remote.url", "file:///tmp/r.json");
    EXPECT_EQ(s.GetInt("window.height"), 1280);
    EXPECT_TRUE(s.GetBool("dev_host"));
    EXPECT_EQ(s.GetString("app.id"), "12345");
    EXPECT_EQ(s.GetString("remote.url"), "file:///tmp/r.json");
}

TEST_F(SettingsTest, ABrokenFileFailsTheLoadNamingTheFile) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Far deeper than a recursive parser's stack could be expected to bear, so the load has to
    // refuse it by depth. The last case, one level over kMaxDepth, pins the exact limit.
    const std::string deep = Nested(100000);
    for (const Case& c : {Case{"syntax", "{\"window\": {\"width\": 540,}"}, Case{"not an object", "[1, 2]"},
                          Case{"empty", ""}, Case{"number out of range", "1e999"},
                          Case{"member out of range", "{\"window\": {\"width\": -1e999}}"},
                          Case{"nested too deep", deep}, Case{"one level too deep", Nested(Settings::kMaxDepth + 1)}}) {
        SCOPED_TRACE(c.name);
        // The listener gathers errors across the loop; clearing them makes the count below that of
        // this load alone.
        errors.clear();
        Write(user, c.text);
        Settings s;
        EXPECT_FALSE(s.Load(shipped, user));
        EXPECT_NE(s.LastError().find(user.string()), std::string::npos) << s.LastError();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(user.string()), std::string::npos);
    }
}

TEST_F(SettingsTest, ADocumentAtTheDepthLimitLoadsAndPrints) {
    Write(user, Nested(Settings::kMaxDepth));
    Settings s;
    ASSERT_TRUE(s.Load(shipped, user)) << s.LastError();
    // The innermost member is looked for, so the dump must have gone down to the last level.
    EXPECT_NE(s.Dump().find("\"a\": 1"), std::string::npos);
}

TEST_F(SettingsTest, AValueOfTheWrongKindIsIgnoredWithAWarningNamingKeyAndFile) {
    // Two values clash with the shipped kind: window is an object there and revenue a number. The
    // new key has no shipped counterpart, so there is nothing for it to clash with.
    Write(user, R"({"window": "x", "ads": {"house": {"revenue": "0.5", "latency_ms": {"banner": 9}}}, "new": "ok"})");
    Settings s;
    ASSERT_TRUE(s.Load(shipped, user));
    EXPECT_EQ(s.GetInt("window.width", 7), 7);  // a group given as one value still replaces it
    EXPECT_DOUBLE_EQ(s.GetDouble("ads.house.revenue"), 0.002);
    EXPECT_EQ(s.GetInt("ads.house.latency_ms.banner"), 9);  // the right kind still applies
    EXPECT_EQ(s.GetString("new"), "ok");
    ASSERT_EQ(warnings.size(), 2u);
    for (const auto& [key, warning] : {std::pair{"\"ads.house.revenue\"", warnings[0]}, {"\"window\"", warnings[1]}}) {
        EXPECT_NE(warning.find(key), std::string::npos) << warning;
        EXPECT_NE(warning.find(user.string()), std::string::npos) << warning;
    }
}

TEST_F(SettingsTest, ARangedNumberIsHeldWithinItsRange) {
    Write(user, R"({"t": {"huge": 1e300, "tiny": -1e300, "fine": 7}})");
    Settings s;
    ASSERT_TRUE(s.Load(shipped, user));
    // The arguments after the path are the default, the lowest and the highest value. The two that
    // had to be held in range warn; the one that fits and the missing one do not.
    EXPECT_DOUBLE_EQ(s.GetDouble("t.huge", 5, 0.1, 600), 600);
    EXPECT_DOUBLE_EQ(s.GetDouble("t.tiny", 5, 0.1, 600), 0.1);
    EXPECT_DOUBLE_EQ(s.GetDouble("t.fine", 5, 0.1, 600), 7);
    EXPECT_DOUBLE_EQ(s.GetDouble("t.missing", 5, 0.1, 600), 5);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("t.huge"), std::string::npos) << warnings[0];
}

TEST_F(SettingsTest, AFlagTooDeepForJsonIsKeptAsText) {
    Settings s;
    s.SetText("deep", std::string(100000, '['));
    s.SetText("n", "540");
    EXPECT_EQ(s.GetString("deep").size(), 100000u);
    EXPECT_EQ(s.GetInt("n"), 540);
}

TEST_F(SettingsTest, TheDumpShowsAFlagTextThatIsNotUtf8) {
    Settings s;
    // The byte 0xFF cannot occur in UTF-8; the dump puts the replacement character U+FFFD, the
    // bytes EF BF BD, in its place.
    s.SetText("name", "snow\xff");
    EXPECT_NE(s.Dump().find("snow\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(SettingsTest, AnUnreadableFileFailsTheLoad) {
    // A missing user file is fine, as other tests rely on, but a path that exists and cannot be
    // read as a file is an error.
    std::filesystem::create_directories(user);  // exists, but is no file
    Settings s;
    EXPECT_FALSE(s.Load(shipped, user));
    EXPECT_NE(s.LastError().find(user.string()), std::string::npos);
}

TEST_F(SettingsTest, SecretsAreMaskedInTheDump) {
    Settings s;
    s.Set("analytics.api_secret", "TOPSECRET-999");
    // An empty secret prints as empty rather than as stars, so the dump still tells that no value
    // is set.
    s.Set("analytics.empty_key", "");
    s.MarkSecret("app.store_url");
    ASSERT_TRUE(s.Load(shipped, dir / "missing.json"));
    EXPECT_TRUE(s.IsSecret("ads.mediation_key"));
    EXPECT_FALSE(s.IsSecret("ads.units"));
    // The word key at the start of a longer name does not make a setting secret.
    EXPECT_FALSE(s.IsSecret("keyboard.layout"));
    std::string dump = s.Dump();
    EXPECT_EQ(dump.find("SHIPPED-KEY-123"), std::string::npos);
    EXPECT_EQ(dump.find("TOPSECRET-999"), std::string::npos);
    EXPECT_EQ(dump.find("example.test"), std::string::npos);
    EXPECT_NE(dump.find("\"mediation_key\": \"***\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"empty_key\": \"\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"width\": 540"), std::string::npos);
    // The secret is still there for the code that needs it.
    EXPECT_EQ(s.GetString("ads.mediation_key"), "SHIPPED-KEY-123");
}

TEST(SettingsShippedTest, TheShippedSettingsLoadThroughThePaths) {
    pwtest::ScratchDir config;
    Paths::SetConfigDir(config.path());
    Settings s;
    bool loaded = s.Load();
    // Put back before the assertion, which leaves the test on failure and would otherwise leave
    // the static path set to a directory that is about to go.
    Paths::SetConfigDir({});
    ASSERT_TRUE(loaded) << s.LastError();
    EXPECT_EQ(s.GetString("app.id"), "com.pelliwick.game");
    EXPECT_EQ(s.GetInt("window.width"), 540);
    EXPECT_NE(s.GetString("app.store_url").find("/store/apps/details?id="), std::string::npos);
}

TEST(SettingsShippedTest, RegisteredInstance) {
    Settings s;
    Settings::SetCurrent(&s);
    EXPECT_EQ(Settings::Current(), &s);
    // Cleared while s is still alive, or the registered pointer would outlast it.
    Settings::SetCurrent(nullptr);
}

}  // namespace
}  // namespace pw
