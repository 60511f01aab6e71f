#pragma once
// One stored preference: a type tag and the value of that type. The tag is kept on disk too,
// so reading a key as the wrong type can fall back to the caller's default.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace pw {

enum class PreferenceType : int { Int = 1, String = 2, Float = 3 };

struct PreferenceValue {
    PreferenceType type = PreferenceType::Int;
    std::int32_t i = 0;
    float f = 0.0f;
    std::string s;

    bool operator==(const PreferenceValue&) const = default;
};

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace pw
