/*
 * Keeps the settings as one JSON document and answers typed lookups by dotted path. Load rebuilds
 * the document from the shipped file, then the user's file, then the overrides recorded by Set, so
 * the later source wins. File text passes a size limit and a depth limit before it is merged,
 * which bounds the recursion in DeepMerge. The getters share Find and return the caller's default
 * when a value is missing or of the wrong kind. Only the registered pointer is atomic; the
 * document is read and changed without a lock.
 */
#include "engine/Settings.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/FileText.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace pw {
namespace {

// Not owned: SetCurrent only stores the address, and the destructor withdraws it.
std::atomic<Settings*> registered{nullptr};

// A settings file is a few KB; one far larger is not one.
constexpr std::size_t kSettingsLimit = 1u << 20;

// A user's value must keep the kind of the shipped value it replaces; numbers are one kind.
bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
    // The library has separate types for signed, unsigned and floating numbers, so comparing
    // type() alone would reject a user's 1.5 over a shipped 1.
    return a.is_number() ? b.is_number() : a.type() == b.type();
}

const char* KindName(const nlohmann::json& v) {
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_boolean()) return "true or false";
    if (v.is_object()) return "an object";
    return v.is_array() ? "a list" : "null";
}

// Any JSON value nested at most Settings::kMaxDepth deep; containers below the limit are
// dropped as they are read, so nothing deeper is ever built (nor recursed into later).
bool ParseBounded(std::string_view text, nlohmann::json& out, std::string& why) {
    bool tooDeep = false;
    auto limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        // The outermost container starts at depth 0, so with a limit of 2, [[1]] passes and the
        // third bracket of [[[1]]] is refused. Only start events are tested, because keys and
        // values inside the deepest allowed container already report a depth equal to the limit.
        if (depth < Settings::kMaxDepth || (event != Event::object_start && event != Event::array_start)) return true;
        tooDeep = true;
        return false;
    };
    try {
        // The last two arguments make errors throw, which the catch below relies on, and let the
        // text contain comments.
        out = nlohmann::json::parse(text, limit, true, true);
    } catch (const nlohmann::json::exception& e) {
        // Without the library's "[json.exception.parse_error.101] " tag.
        const std::string_view what = e.what();
        const size_t tag = what.starts_with('[') ? what.find("] ") : std::string_view::npos;
        why = tag == std::string_view::npos ? what : what.substr(tag + 2);
        return false;
    }
    if (tooDeep) why = "it nests deeper than " + std::to_string(Settings::kMaxDepth) + " levels";
    return !tooDeep;
}

// Merges overlay into base member by member. A value whose kind differs from the one it would
// replace is reported with a warning naming the key and the file. Depth is bounded by Parse.
void DeepMerge(nlohmann::json& base, const nlohmann::json& overlay, const std::string& path,
               const std::filesystem::path& file) {
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        const std::string key = path.empty() ? it.key() : path + "." + it.key();
        auto found = base.find(it.key());
        if (found != base.end() && found->is_object() && it->is_object()) {
            DeepMerge(*found, *it, key, file);
        } else if (found != base.end() && !SameKind(*found, *it)) {
            // A group given as one value still replaces the group whole; its members then read
            // as their defaults.
            const bool group = found->is_object();
            Log::Warning("[settings] \"" + key + "\" in " + file.string() + " is " + KindName(*it) + " where " +
                         KindName(*found) + " is expected; " +
                         (group ? "its members fall back to their defaults." : "it is ignored.") +
                         " Fix the value in that file.");
            if (group) *found = *it;
        } else {
            // Reached for a new key or a value of the same kind. Lists are replaced whole, not
            // joined: [3] over [1, 2] gives [3].
            base[it.key()] = *it;
        }
    }
}

std::string_view LastPart(std::string_view path) {
    auto dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

// Visits each dotted part; returns false if the callback stops.
template <typename F>
void ForEachPart(std::string_view path, F&& visit) {
    // "a.b" visits "a" then "b". Without a dot the whole rest is the last part, so an empty path
    // still visits one empty part.
    while (true) {
        auto dot = path.find('.');
        if (!visit(path.substr(0, dot))) return;
        if (dot == std::string_view::npos) return;
        path.remove_prefix(dot + 1);
    }
}

}  // namespace

Settings::~Settings() {
    Settings* self = this;
    // Clears the registration only if it still points here, so destroying an old object leaves a
    // newer one registered. The local copy is needed because a failed exchange writes the found
    // pointer into it.
    registered.compare_exchange_strong(self, nullptr);
}

Settings* Settings::Current() { return registered.load(); }
void Settings::SetCurrent(Settings* settings) { registered.store(settings); }

bool Settings::Load() { return Load(Paths::AssetDir() / "settings.json", Paths::ConfigDir() / "settings.json"); }

bool Settings::Load(const std::filesystem::path& shipped, const std::filesystem::path& user) {
    // Starting from an empty document makes a reload drop values whose lines have been removed
    // from the files.
    document_ = nlohmann::json::object();
    lastError_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(shipped, ec))
        Log::Warning("[settings] " + shipped.string() + " was not found; using built-in defaults. Reinstall the game data.");
    if (!MergeFile(shipped) || !MergeFile(user)) return false;
    // Replayed in the order they were set, so the last one for a path wins and overrides survive a
    // reload. They are not replayed when either file fails.
    for (const auto& [path, value] : overrides_) Apply(path, value);
    return true;
}

bool Settings::MergeFile(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file counts as success, since both files are optional; only one that exists but
    // cannot be read or parsed fails the load.
    if (!std::filesystem::exists(file, ec)) return true;
    std::string text, why;
    if (!FileText::Read(file, text, why, kSettingsLimit)) {
        lastError_ = "Cannot read the settings file " + file.string() + ": " + why + ".";
        Log::Error("[settings] " + lastError_);
        return false;
    }
    nlohmann::json parsed;
    std::string detail;
    if (!Parse(text, parsed, detail)) {
        lastError_ = "The settings file " + file.string() + " is not valid: " + detail + ". Fix or remove the file.";
        Log::Error("[settings] " + lastError_);
        return false;
    }
    DeepMerge(document_, parsed, "", file);
    return true;
}

bool Settings::Parse(std::string_view text, nlohmann::json& out, std::string& why) {
    if (!ParseBounded(text, out, why)) return false;
    if (out.is_object()) return true;
    why = "the top level must be a JSON object";
    return false;
}

void Settings::Set(std::string_view path, nlohmann::json value) {
    // Apply must come first, because the next line moves the value away.
    Apply(path, value);
    overrides_.emplace_back(std::string(path), std::move(value));
}

void Settings::SetText(std::string_view path, std::string_view text) {
    const nlohmann::json* current = Find(path);
    // Where a text is already in place the input stays text, so 123 given for a name becomes "123"
    // and not a number.
    if (current && current->is_string()) return Set(path, std::string(text));
    nlohmann::json parsed;
    std::string why;
    // Otherwise the text is tried as JSON: true becomes a boolean and 5 a number, while a bare
    // word such as hello fails to parse and is stored as a text.
    Set(path, ParseBounded(text, parsed, why) ? std::move(parsed) : nlohmann::json(std::string(text)));
}

void Settings::Apply(std::string_view path, const nlohmann::json& value) {
    nlohmann::json* node = &document_;
    ForEachPart(path, [&](std::string_view part) {
        // Creates the missing levels on the way down. Anything but an object standing in the path
        // is discarded: setting "a.b" while "a" is 5 turns "a" into an object holding only "b".
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[std::string(part)];
        return true;
    });
    *node = value;
}

// Returns a pointer into the document, or null when any part is missing. Load and Set can
// invalidate it, so it must not be kept across them.
const nlohmann::json* Settings::Find(std::string_view path) const {
    const nlohmann::json* node = &document_;
    ForEachPart(path, [&](std::string_view part) {
        if (node->is_object()) {
            auto it = node->find(part);
            node = it == node->end() ? nullptr : &*it;
        } else if (node->is_array()) {
            std::size_t index = 0;
            auto [end, err] = std::from_chars(part.data(), part.data() + part.size(), index);
            // The whole part has to be a number within the list: for a list of three, "2" finds
            // the last element, while "3", "2x" and "-1" find nothing.
            bool valid = err == std::errc{} && end == part.data() + part.size() && index < node->size();
            node = valid ? &(*node)[index] : nullptr;
        } else {
            node = nullptr;
        }
        return node != nullptr;
    });
    return node;
}

std::string Settings::GetString(std::string_view path, std::string_view def) const {
    const nlohmann::json* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

int Settings::GetInt(std::string_view path, int def) const {
    const nlohmann::json* v = Find(path);
    if (!v || !v->is_number()) return def;
    // Out-of-range numbers are clamped rather than wrapped.
    if (v->is_number_unsigned()) return int(std::min<std::uint64_t>(v->get<std::uint64_t>(), INT_MAX));
    if (v->is_number_integer()) return int(std::clamp<std::int64_t>(v->get<std::int64_t>(), INT_MIN, INT_MAX));
    double d = v->get<double>();
    // NaN has no int value, so it yields the default. Other numbers are clamped before the cast,
    // which drops the fraction: 2.9 gives 2 and 1e12 gives 2147483647.
    return std::isnan(d) ? def : int(std::clamp(d, double(INT_MIN), double(INT_MAX)));
}

double Settings::GetDouble(std::string_view path, double def) const {
    const nlohmann::json* v = Find(path);
    return v && v->is_number() ? v->get<double>() : def;
}

double Settings::GetDouble(std::string_view path, double def, double min, double max) const {
    // The default is held to the range too: a missing value with a default of 5 and a range of 0
    // to 1 logs the warning and returns 1.
    const double d = GetDouble(path, def);
    if (d >= min && d <= max) return d;
    Log::Warning("[settings] \"" + std::string(path) + "\" is " + nlohmann::json(d).dump() + ", outside " +
                 nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump() + "; using " +
                 nlohmann::json(std::clamp(d, min, max)).dump() + ".");
    return std::clamp(d, min, max);
}

bool Settings::GetBool(std::string_view path, bool def) const {
    const nlohmann::json* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

bool Settings::IsSecret(std::string_view path) const {
    for (const std::string& marked : secrets_)
        if (marked == path) return true;
    std::string_view last = LastPart(path);
    // Judges the last part alone and is case-sensitive: "net.api_key" and "net.client_secret"
    // match, "net.keyboard" does not.
    return last == "key" || last.ends_with("_key") || last.find("secret") != std::string_view::npos;
}

void Settings::MarkSecret(std::string_view path) { secrets_.emplace_back(path); }

void Settings::Mask(nlohmann::json& node, const std::string& path) const {
    // Tested before descending, so a group whose own name is secret is replaced whole and none of
    // its member names show.
    if (!path.empty() && IsSecret(path)) {
        // An empty secret stays visible as empty: it tells the reader nothing is configured.
        if (!(node.is_string() && node.get_ref<const std::string&>().empty())) node = "***";
        return;
    }
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it) Mask(*it, path.empty() ? it.key() : path + "." + it.key());
}

std::string Settings::Dump() const {
    // Masking overwrites values, so it works on a copy and the getters keep returning the real
    // ones.
    nlohmann::json copy = document_;
    Mask(copy, "");
    // A flag's text need not be UTF-8; it is shown with U+FFFD rather than failing the dump.
    return copy.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace pw
