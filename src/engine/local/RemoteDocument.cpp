/*
 * Parses the fetched text and copies its members one by one, sorting both the JSON value and its
 * default into a coarse kind and comparing the two. A misfit costs only its own member, not the
 * document.
 */
#include "engine/local/RemoteDocument.h"

#include "engine/Log.h"

namespace pw {

namespace {

// The kinds a default fixes for its fetched value: text, number or bool.
enum class Kind { Text, Number, Bool, Other };

Kind KindOf(const nlohmann::json& v) {
    if (v.is_string()) return Kind::Text;
    if (v.is_number()) return Kind::Number;
    if (v.is_boolean()) return Kind::Bool;
    return Kind::Other;
}

// The cases follow the order of the variant's alternatives, so reordering those would break this
// mapping.
Kind KindOf(const RemoteDefaults::mapped_type& v) {
    switch (v.index()) {
        case 0:
            return Kind::Text;
        case 1:
        case 2:
            return Kind::Number;
        default:
            return Kind::Bool;
    }
}

}  // namespace

bool RemoteDocument::Read(const std::string& body, const RemoteDefaults& defaults, const std::string& source,
                          Values& values) {
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("[remote] " + source + " is not a JSON object; keeping the default values. Fix the document.");
        return false;
    }
    // Cleared only after the document is accepted, so a failed read leaves the caller's earlier
    // values.
    values.clear();
    for (const auto& [key, value] : doc.items()) {
        const Kind kind = KindOf(value);
        auto def = defaults.find(key);
        // A fetched 2.5 fits a default of 3, as both are numbers; null, arrays and objects never
        // fit.
        if (kind == Kind::Other || (def != defaults.end() && KindOf(def->second) != kind)) {
            Log::Warning("[remote] \"" + key + "\" in " + source + " has a value of the wrong type (" +
                         value.type_name() + "); keeping its default.");
            continue;
        }
        values[key] = value;
    }
    return true;
}

}  // namespace pw
