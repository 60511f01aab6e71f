// The stored form of the progress record, apart from the rest of the record so that it builds
// on its own (the fuzz target checks it).
#include <array>
#include "core/StoredNumbers.h"
#include <charconv>
#include <nlohmann/json.hpp>

#include "core/PlayerData.h"

namespace {

void AppendInt(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room. It
    // writes no terminator, which is why the returned end pointer bounds the append.
    std::array<char, 12> digits;
    out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
}

}  // namespace

std::string PlayerData::ToJson() const {
    std::string text;
    WriteJson(text);
    return text;
}

void PlayerData::WriteJson(std::string& out) const {
    out.assign("{\"coinCollected\":");
    AppendInt(out, coinCollected);
    out += ",\"skinUsed\":";
    AppendInt(out, int(skinUsed));
    out += ",\"skinCollected\":[";
    for (size_t i = 0; i < skinCollected.size(); ++i) {
        if (i) out += ',';
        AppendInt(out, int(skinCollected[i]));
    }
    out += "]}";
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text) {
    // The false turns exceptions off: malformed text yields a discarded value, tested on the next
    // line, instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlayerData d;
    if (auto it = j.find("coinCollected"); it != j.end()) {
        if (!it->is_number_integer()) return std::nullopt;
        // An unsigned value above INT64_MAX would turn negative when read as int64 and end up as 0
        // coins, so it is pinned to INT64_MAX first. 9223372036854775808 thus becomes 2147483647,
        // while -5 becomes 0. A number too big even for uint64 is parsed as floating point and
        // already refused above.
        d.coinCollected = StoredNumbers::SoundCoins(it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(INT64_MAX) ? INT64_MAX : it->get<std::int64_t>());
    }
    if (auto it = j.find("skinUsed"); it != j.end()) {
        if (!it->is_number_integer()) return std::nullopt;
        d.skinUsed = PlayerSkin(it->get<int>());
    }
    if (auto it = j.find("skinCollected"); it != j.end()) {
        if (!it->is_array()) return std::nullopt;
        for (const auto& s : *it) {
            if (!s.is_number_integer()) return std::nullopt;
            d.skinCollected.push_back(PlayerSkin(s.get<int>()));
        }
    }
    return d;
}
