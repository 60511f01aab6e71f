#pragma once
// The program's settings: data/settings.json, overridden member by member by the user's
// settings.json in the config directory and then by command-line flags. Values are read by
// dotted path ("ads.house.latency_ms.banner"). Secret values are never logged or shown.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

class Settings {
public:
    Settings() = default;
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Reads the shipped file and the user's file (either may be missing), then re-applies the
    // overrides given with Set. Returns false, with LastError() naming the file, when a file
    // exists but cannot be read or is not a JSON object.
    bool Load();
    bool Load(const std::filesystem::path& shipped, const std::filesystem::path& user);
    const std::string& LastError() const { return lastError_; }

    // A command-line override; it outlives later Loads.
    void Set(std::string_view path, nlohmann::json value);
    // The same from a flag's text: a string where the setting is a string, otherwise the text
    // read as JSON when it is valid JSON ("540", "true"), else the text itself.
    void SetText(std::string_view path, std::string_view text);

    const nlohmann::json* Find(std::string_view path) const;
    std::string GetString(std::string_view path, std::string_view def = "") const;
    int GetInt(std::string_view path, int def = 0) const;
    double GetDouble(std::string_view path, double def = 0.0) const;
    // The same, held within [min, max] (a warning names the key when it had to be).
    double GetDouble(std::string_view path, double def, double min, double max) const;
    bool GetBool(std::string_view path, bool def = false) const;

    // Keys whose last part ends in "key_", is "key", or contains "secret", plus any marked.
    bool IsSecret(std::string_view path) const;
    void MarkSecret(std::string_view path);
    // The merged settings as indented JSON with secret values shown as "***".
    std::string Dump() const;

    const nlohmann::json& Document() const { return document_; }

    // Reads a settings document: a JSON object (comments allowed) nested at most kMaxDepth
    // deep. On failure, why says what is wrong with it.
    static constexpr int kMaxDepth = 64;
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& why);

    static Settings* Current();
    static void SetCurrent(Settings* settings);

private:
    bool MergeFile(const std::filesystem::path& file);
    void Apply(std::string_view path, const nlohmann::json& value);
    void Mask(nlohmann::json& node, const std::string& path) const;

    nlohmann::json document_ = nlohmann::json::object();
    std::vector<std::pair<std::string, nlohmann::json>> overrides_;
    std::vector<std::string> secrets_;
    std::string lastError_;
};

}  // namespace pw
