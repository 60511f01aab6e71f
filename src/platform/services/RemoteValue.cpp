/*
 * Turns the text of a remote setting into a number or a bool when asked, throwing RemoteValueError
 * if the text does not fit. Empty text reads as 0 or false.
 */
#include "platform/services/RemoteValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace pw {

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

double RemoteValue::AsDouble() const {
    if (text_.empty()) return 0;
    double value = 0;
    const char* end = text_.data() + text_.size();
    auto [ptr, ec] = std::from_chars(text_.data(), end, value);
    // from_chars stops at the first bad character, so "12abc" leaves ptr short of end. It also
    // accepts "inf" and "nan", which isfinite rejects.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        throw RemoteValueError("remote value \"" + text_ + "\" is not a number");
    return value;
}

int64_t RemoteValue::AsLong() const {
    if (text_.empty()) return 0;
    int64_t whole = 0;
    const char* end = text_.data() + text_.size();
    auto [ptr, ec] = std::from_chars(text_.data(), end, whole);
    if (ec == std::errc() && ptr == end) return whole;
    // "2.9" stops at the dot above, so it is read as a double and truncated to 2.
    const double d = AsDouble();
    // Casting a double beyond the int64 range (about 9.22e18) is undefined, so the limit sits just
    // inside it.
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
