/*
 * Converts between calendar fields and seconds since 1970 on the local clock, and writes the
 * fields as text. Adding time and comparing, in the header, both go through these conversions.
 */
#include "engine/services/LocalDateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace pw {

namespace {
constexpr int64_t kDay = 86400;

// Rounds down where plain division rounds toward zero: for -1 / 86400 it gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

LocalDateTime LocalDateTime::FromEpochSeconds(int64_t seconds) {
    using namespace std::chrono;
    const int64_t days = FloorDiv(seconds, kDay);
    // Because days was rounded down, this stays within 0..86399 even before 1970: -1 second gives
    // day -1 and 86399, which is 1969-12-31 23:59:59.
    const int64_t rest = seconds - days * kDay;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    LocalDateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

// The month must be 1..12, as the chrono conversion needs a valid one. Times may overflow: hour 25
// counts as 01:00 on the next day.
int64_t LocalDateTime::ToEpochSeconds() const {
    using namespace std::chrono;
    // Out-of-range days (31 February) roll over as the calendar would.
    const sys_days base{year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{1}}};
    // Counting on from the 1st makes 31 February 2023 the 1st plus 30 days, 3 March.
    const int64_t days = base.time_since_epoch().count() + (day - 1);
    return days * kDay + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
}

LocalDateTime LocalDateTime::WithTime(int h, int m, int s) const {
    LocalDateTime t = *this;
    t.hour = h;
    t.minute = m;
    t.second = s;
    return t;
}

std::string LocalDateTime::ToString() const {
    std::array<char, 32> buffer;
    return std::string(Format(buffer));
}

std::string_view LocalDateTime::Format(std::array<char, 32>& buffer) const {
    const int n = std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                                hour, minute, second);
    // snprintf returns the length it wanted, or a negative number on error, so the view is held to
    // 0..31 characters.
    return {buffer.data(), std::min(size_t(std::max(n, 0)), buffer.size() - 1)};
}

}  // namespace pw
