// UTF-8 -> UTF-16 -> UTF-8: valid text is kept, malformed sequences become U+FFFD.
#include <gtest/gtest.h>

#include "core/GameHelper.h"

namespace {

// The label becomes the test's name suffix, so it must be unique and made of letters, digits or
// underscores.
struct Case {
    const char* label;
    std::string in;
    std::string out;
};

// A std::string and not a bare literal, so that the table below can join it with + to text on
// either side.
const std::string R = "\xEF\xBF\xBD";  // U+FFFD

class Utf8RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8RoundTrip, ReencodesAsExpected) { EXPECT_EQ(GameHelper::UTF8TOUnicode(GetParam().in), GetParam().out); }

// A cut-off but so far valid sequence gives one U+FFFD: F0 9F 8E before "A" becomes R + "A". Bytes
// that cannot form a valid sequence are replaced one by one, so E0 80 AF gives three. Literals
// such as "\x80" "b" are split because a hex escape would otherwise take in the following b as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Utf, Utf8RoundTrip,
    ::testing::Values(Case{"ascii", "Player 1", "Player 1"}, Case{"empty", "", ""},
                      Case{"vietnamese", "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t", "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t"},
                      Case{"cjk", "\xE9\x9B\xAA\xE7\x90\x83", "\xE9\x9B\xAA\xE7\x90\x83"},
                      Case{"emoji", "\xE2\x9B\x84\xF0\x9F\x8E\x89", "\xE2\x9B\x84\xF0\x9F\x8E\x89"},
                      Case{"loneContinuation", "a\x80" "b", "a" + R + "b"},
                      Case{"truncatedAtEnd", "ok\xE2\x82", "ok" + R},
                      Case{"truncatedBeforeAscii", "\xF0\x9F\x8E" "A", R + "A"},
                      Case{"overlongTwoByte", "\xC0\xAF", R + R},
                      Case{"overlongThreeByte", "\xE0\x80\xAF", R + R + R},
                      Case{"encodedSurrogate", "\xED\xA0\x80", R + R + R},
                      Case{"beyondUnicode", "\xF4\x90\x80\x80", R + R + R + R},
                      Case{"invalidByte", "x\xFF", "x" + R}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.label); });

}  // namespace
