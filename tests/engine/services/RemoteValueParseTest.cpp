// The strtod reading of remote numbers (used where the standard library has no from_chars for
// double) accepts and yields exactly what from_chars does.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <string>

#include "engine/services/RemoteValue.h"

namespace pw {
namespace {

// Uses std::from_chars as the reference for ParseDoubleWithStrtod: both must accept the same texts
// and give the same numbers. A text counts as a number only when it is read to its end. The locale
// test is there because strtod follows LC_NUMERIC and from_chars does not.
bool FromChars(const std::string& t, double& out) {
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && ptr == t.data() + t.size();
}

TEST(RemoteValueParseTest, StrtodReadingMatchesFromChars) {
    const char* cases[] = {
        "0",   "-0",       "1.5",   "-2.25",  "3.",     ".5",  "1e3",       "1E-3",  "2.5e+2", "12345678901234567890",
        "0.1", "1e308",    "1e309", "-1e309", "1e-400", "inf", "-Infinity", "nan",   "",       " 1",
        "1 ",  "+1",       "0x10",  "1e",     "e5",     ".",   "-",         "1.2.3", "1,5",    "--1",
        "1e+", "4.9e-324", "00012", "1_000"};
    for (const char* text : cases) {
        // Both start from a number not in the list, so a success that wrote nothing would show.
        double expected = -7, got = -7;
        const bool ok = FromChars(text, expected);
        EXPECT_EQ(RemoteValue::ParseDoubleWithStrtod(text, got), ok) << "\"" << text << "\"";
        // NaN is unequal even to itself, so only its acceptance is compared.
        if (ok && !std::isnan(expected)) {
            EXPECT_EQ(got, expected) << "\"" << text << "\"";
        }
    }
}

TEST(RemoteValueParseTest, DecimalCommaLocaleDoesNotChangeTheReading) {
    // Copied, because the next setlocale call may overwrite the returned text.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale on this machine";
    double got = 0;
    EXPECT_TRUE(RemoteValue::ParseDoubleWithStrtod("1.5", got));
    EXPECT_EQ(got, 1.5);
    EXPECT_FALSE(RemoteValue::ParseDoubleWithStrtod("1,5", got));
    // The locale belongs to the whole process, so it is put back for later tests.
    std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace pw
