#pragma once
// Reads a fetched remote-settings document: a JSON object of text, number and bool values.
// Plain parsing only, so outside input can be checked alone.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/AnalyticsClient.h"

namespace pw {

class RemoteDocument {
public:
    using Values = std::map<std::string, nlohmann::json>;

    // Fills values with the members whose kind fits (the default's kind, where there is one),
    // warning about each one dropped. False, with a warning, when body is not a JSON object.
    // source names the document in the warnings.
    static bool Read(const std::string& body, const RemoteDefaults& defaults, const std::string& source,
                     Values& values);
};

}  // namespace pw
