#pragma once
// One remote-configuration value as the service hands it out: its text, read as string,
// integer, double or bool. A key the service does not hold reads as "" / 0 / false (static).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pw {

// Raised when a value cannot be read as the asked type ("abc" as an integer).
class RemoteValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteValue {
public:
    enum class Source { Static, Default, Remote };

    RemoteValue() = default;
    RemoteValue(std::string text, Source source) : text_(std::move(text)), source_(source) {}

    const std::string& AsString() const { return text_; }
    // Integer reading: whole numbers; a number with a fraction is truncated. Throws RemoteValueError.
    int64_t AsLong() const;
    double AsDouble() const;
    // "true"/"1"/"yes"/"on" and "false"/"0"/"no"/"off"/"" (any case). Throws RemoteValueError.
    bool AsBool() const;
    Source source() const { return source_; }

    // The whole text as a decimal number, as std::from_chars reads it: an optional '-', digits
    // with an optional fraction and exponent, or inf/nan; no spaces, '+' or hex.
    static bool ParseDouble(std::string_view text, double& out);
    // The same reading without std::from_chars, for standard libraries that lack it for double.
    static bool ParseDoubleWithStrtod(std::string_view text, double& out);

private:
    std::string text_;
    Source source_ = Source::Static;
};

}  // namespace pw
