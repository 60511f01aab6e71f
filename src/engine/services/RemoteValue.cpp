/*
 * Turns the text of a configuration value into a number or a bool, accepting the whole text or
 * nothing. AsLong tries an exact integer first and falls back on AsDouble, which reads through
 * ParseDouble; where the library has no std::from_chars for double, that goes on to strtod behind
 * a shape check. Empty text reads as zero or false, while other text that does not fit the asked
 * type throws.
 */
#include "engine/services/RemoteValue.h"

#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace pw {

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Whether the whole text has the shape std::from_chars accepts in its general format.
bool IsDecimalText(std::string_view t) {
    if (!t.empty() && t[0] == '-') t.remove_prefix(1);
    if (EqualsNoCase(t, "inf") || EqualsNoCase(t, "infinity") || EqualsNoCase(t, "nan")) return true;
    size_t i = 0, digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    }
    // Digits on either side of the point are enough: ".5" and "5." pass, "." does not.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == t.size();
}

}  // namespace

// The shape is checked first because strtod by itself would also take leading spaces, a '+' and
// hex. On failure out keeps its old value.
bool RemoteValue::ParseDoubleWithStrtod(std::string_view text, double& out) {
    if (!IsDecimalText(text)) return false;
    const std::string copy(text);
    // The C locale, so a player's decimal comma never changes what a value reads as.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    errno = 0;
    char* end = nullptr;
    const double value = c ? strtod_l(copy.c_str(), &end, c) : std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // ERANGE with a tiny nonzero result, as strtod may report for 1e-310, is accepted.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;  // overflow, or underflow to zero
    out = value;
    return true;
}

bool RemoteValue::ParseDouble(std::string_view text, double& out) {
#if defined(__cpp_lib_to_chars)
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = value;
    return true;
#else
    return ParseDoubleWithStrtod(text, out);
#endif
}

double RemoteValue::AsDouble() const {
    if (text_.empty()) return 0;
    double value = 0;
    // "inf" and "nan" do parse as doubles, so the finite check is what turns them away.
    if (!ParseDouble(text_, value) || !std::isfinite(value))
        throw RemoteValueError("remote value \"" + text_ + "\" is not a number");
    return value;
}

// "12" is read directly, which keeps large integers exact. "3.9" stops the integer parse at the
// point, so AsDouble reads 3.9 and the cast gives 3; "1e3" gives 1000 the same way.
int64_t RemoteValue::AsLong() const {
    if (text_.empty()) return 0;
    int64_t whole = 0;
    const char* end = text_.data() + text_.size();
    auto [ptr, ec] = std::from_chars(text_.data(), end, whole);
    if (ec == std::errc() && ptr == end) return whole;
    const double d = AsDouble();
    // The bound lies a little inside the int64_t range (about 9.22e18), because casting a double
    // from beyond that range is undefined.
    if (d >= 9.2e18 || d <= -9.2e18) throw RemoteValueError("remote value \"" + text_ + "\" is out of range");
    return static_cast<int64_t>(d);
}

bool RemoteValue::AsBool() const {
    const std::string t = Lower(text_);
    if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
    if (t.empty() || t == "false" || t == "0" || t == "no" || t == "off") return false;
    throw RemoteValueError("remote value \"" + text_ + "\" is not a bool");
}

}  // namespace pw
