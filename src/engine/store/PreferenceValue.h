#pragma once
// One stored preference: a type tag and the value of that type. The tag is kept on disk too,
// so reading a key as the wrong type can fall back to the caller's default.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pw {

enum class PreferenceType : int { Int = 1, String = 2, Float = 3 };

struct PreferenceValue {
    PreferenceType type = PreferenceType::Int;
    std::int32_t i = 0;
    float f = 0.0f;
    std::string s;

    bool operator==(const PreferenceValue&) const = default;
};

// Lets the map be searched with a string_view, so a read does not build a string.
struct PreferenceKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PreferenceMap = std::unordered_map<std::string, PreferenceValue, PreferenceKeyHash, std::equal_to<>>;

}  // namespace pw
