#pragma once
// One typed analytics event parameter: a string, a 64-bit integer or a double.
#include <cstdint>
#include <string>
#include <variant>

namespace pw {

struct AnalyticsParameter {
    using Value = std::variant<std::string, int64_t, double>;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

    // "string", "long" or "double".
    const char* TypeName() const;

    std::string name;
    Value value;
};

}  // namespace pw
