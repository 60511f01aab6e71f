#pragma once
// A wall-clock date and time of the local time zone, to the second. Its epoch seconds count
// from 1970-01-01 00:00 of the local clock (no time-zone shift), as the game's day numbers do.
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace pw {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;

    static LocalDateTime FromEpochSeconds(int64_t seconds);
    int64_t ToEpochSeconds() const;
    LocalDateTime AddSeconds(int64_t seconds) const { return FromEpochSeconds(ToEpochSeconds() + seconds); }
    LocalDateTime AddDays(int days) const { return AddSeconds(int64_t{days} * 86400); }
    LocalDateTime WithTime(int h, int m, int s) const;
    // "YYYY-MM-DD HH:MM:SS"
    std::string ToString() const;
    // The same text written into `buffer`, without an allocation; the view points into it.
    std::string_view Format(std::array<char, 32>& buffer) const;

    auto operator<=>(const LocalDateTime& other) const { return ToEpochSeconds() <=> other.ToEpochSeconds(); }
    bool operator==(const LocalDateTime& other) const { return ToEpochSeconds() == other.ToEpochSeconds(); }
};

}  // namespace pw
