/*
 * Turns each event into one JSON line, appends it to the events file and passes the same line to
 * SendEvent for the collector. Remote settings move through layers: Fetch fills fetched_, Activate
 * or FetchAndActivate copies that to active_, and GetValue looks in active_ before defaults_.
 * SetDefaults belongs before a fetch, because the fetched document is read against the defaults
 * held at that moment. The JSON is written by hand into one reused string, line_, so events must
 * be logged from one thread at a time.
 */
#include "engine/local/LocalAnalytics.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "engine/local/CrashReporter.h"
#include "engine/local/RemoteDocument.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Services.h"

namespace pw {

namespace {

// How far the UTF-8 sequence at text[i] (a byte of 0x80 or more) is well formed: its whole
// length with `whole` set, or else the bytes of its broken start (at least one), which one
// replacement character stands for; the byte that broke it is read again.
size_t Utf8Run(std::string_view text, size_t i, bool& whole) {
    // For the bytes E2 82 41 the lead asks for three bytes, 82 fits and 41 does not, so the result
    // is 2 with `whole` false, and the caller reads 41 again as the letter A.
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        // These bytes cannot start a sequence: 0x80 to 0xBF only continue one, 0xC0 and 0xC1 would
        // be overlong, and 0xF5 and up would pass U+10FFFF.
        whole = false;
        return 1;
    }
    size_t k = 1;
    while (k < length && i + k < text.size()) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) break;
        ++k;
    }
    // Text that ends in the middle of a sequence also leaves k short of length, so it counts as
    // broken.
    whole = k == length;
    return k;
}

// A string is returned without quotes; any other value is returned as its JSON text.
std::string TextOf(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

std::string TextOf(const RemoteDefaults::mapped_type& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using V = std::decay_t<decltype(x)>;
            // Numbers go through the JSON library so that a default is formatted by the same rules
            // as a remote value.
            if constexpr (std::is_same_v<V, std::string>) return x;
            else if constexpr (std::is_same_v<V, bool>) return x ? "true" : "false";
            else return nlohmann::json(x).dump();
        },
        v);
}

// Text as a JSON string: quotes, backslashes and control characters escaped, UTF-8 kept, and
// each invalid UTF-8 sequence (its longest broken start) replaced by U+FFFD.
void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 0xf];
                    } else {
                        out += char(c);
                    }
            }
            ++i;
            continue;
        }
        bool whole = false;
        const size_t run = Utf8Run(text, i, whole);
        if (whole) out.append(text.substr(i, run));
        else out += "\xEF\xBF\xBD";
        i += run;
    }
    out += '"';
}

void AppendJsonValue(std::string& out, const std::string& text) { AppendJsonString(out, text); }

void AppendJsonValue(std::string& out, int64_t value) {
    // The longest value, the lowest int64_t, takes 20 characters, so to_chars cannot run out of
    // room.
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end);
}

// `value` in scientific notation with the fewest digits that read back as the same double (the
// standard library's shortest form is not there in every toolchain the game builds with).
std::string_view ShortestScientific(double value, std::array<char, 40>& buffer) {
    int length = 0;
    // Precision counts digits after the point, so 16 means 17 significant digits, which is enough
    // for any finite double to read back exactly. 0.25 fails at precision 0 and stops at 1 with
    // "2.5e-01". snprintf and strtod use the same locale, so a decimal comma does not upset the
    // comparison.
    for (int precision = 0; precision <= 16; ++precision) {
        length = std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, value);
        if (std::strtod(buffer.data(), nullptr) == value) break;
    }
    return {buffer.data(), size_t(length)};
}

// The shortest digits that read back as the same double, laid out as JSON libraries do: plain
// from 1e-4 up to 1e15 (an integral value keeps a ".0"), with an exponent outside that.
void AppendJsonValue(std::string& out, double value) {
    // JSON has no form for NaN or infinity, and the digit handling below needs a finite number.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    std::array<char, 40> sci;
    std::string_view text = ShortestScientific(value, sci);
    // The sign is written first so that the layout below deals with bare digits; negative zero
    // comes out as "-0.0".
    if (text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    std::array<char, 20> digits;  // the significant digits without the point (a comma in some locales)
    size_t count = 0;
    for (char ch : text.substr(0, e))
        if (ch >= '0' && ch <= '9' && count < digits.size()) digits[count++] = ch;
    const std::string_view d(digits.data(), count);
    // 1234.5 arrives as "1.2345e+03": the digits are 12345, the exponent is 3 and point is 4,
    // which puts the decimal point after the fourth digit.
    const int point = exponent + 1;  // digits before the decimal point
    if (point > 0 && point <= 15) {
        if (size_t(point) >= count) {
            // 1500 has the digits 15 and point 4, so two zeros are added, giving "1500.0".
            out.append(d);
            out.append(size_t(point) - count, '0');
            out += ".0";
        } else {
            out.append(d.substr(0, size_t(point)));
            out += '.';
            out.append(d.substr(size_t(point)));
        }
    } else if (point <= 0 && point > -4) {
        // 0.0015 has the digits 15 and point -2, so two zeros follow the decimal point.
        out += "0.";
        out.append(size_t(-point), '0');
        out.append(d);
    } else {
        out += d.front();
        if (count > 1) {
            out += '.';
            out.append(d.substr(1));
        }
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits, so 1.5e-7 is written as "1.5e-07".
        if (magnitude < 10) out += '0';
        AppendJsonValue(out, int64_t{magnitude});
    }
}

}  // namespace

LocalAnalytics::Options LocalAnalytics::FromSettings() {
    Options o;
    o.eventsFile = Paths::DataDir() / "analytics.jsonl";
    o.remoteFile = Paths::ConfigDir() / "remote_config.json";
    o.crashFile = Paths::DataDir() / "crash.log";
    // With no current Settings, the defaults of Options stand for everything but the three file
    // paths.
    if (const Settings* s = Settings::Current()) {
        o.collectorUrl = s->GetString("analytics.collector_url", "");
        o.remoteUrl = s->GetString("remote_config.url", "");
        o.available = s->GetBool("analytics.available", true);
        // Raised to 1 before the cast, because a negative int would turn into a huge size_t.
        o.upload.batchSize = size_t(std::max(1, s->GetInt("analytics.batch_size", int(o.upload.batchSize))));
        o.upload.attempts = std::max(1, s->GetInt("analytics.post_attempts", o.upload.attempts));
        o.remoteTimeoutSeconds = s->GetDouble("remote_config.timeout_s", o.remoteTimeoutSeconds, 0.1, 600);
        o.remoteLatencySeconds = s->GetDouble("remote_config.latency_s", o.remoteLatencySeconds, 0, 60);
    }
    return o;
}

LocalAnalytics::LocalAnalytics(MainThreadQueue& queue) : LocalAnalytics(queue, FromSettings()) {}

// options_ is declared before file_ and fetcher_ in the class, so it is already filled when their
// initializers read it; the declarations must keep that order.
LocalAnalytics::LocalAnalytics(MainThreadQueue& queue, Options options)
    : queue_(queue), options_(std::move(options)), file_(options_.eventsFile),
      fetcher_(queue, options_.remoteTimeoutSeconds, options_.remoteLatencySeconds) {
    line_.reserve(kLineRoom);
    if (!options_.collectorUrl.empty()) {
        if (auto address = HttpAddress::Parse(options_.collectorUrl))
            uploader_ = std::make_unique<AnalyticsUploader>(*address, options_.upload);
        else
            Log::Warning("[analytics] analytics.collector_url is not an http(s) address; events stay in the file only.");
    }
}

LocalAnalytics::~LocalAnalytics() = default;

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = options_.available ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    // Posted work may run after the client is gone. The weak pointer then fails to lock and the
    // callback is dropped. This relies on the client being destroyed on the thread that runs the
    // queue, since the lock result is not held while `done` runs.
    std::weak_ptr<bool> alive = alive_;
    queue_.Post([alive, done, status] {
        if (alive.lock() && done) done(status);
    });
}

void LocalAnalytics::WriteEventLine(std::string& line, std::string_view localTime, std::string_view name,
                                    std::span<const AnalyticsParameter> parameters) {
    line.clear();
    line += "{\"time\":";
    AppendJsonString(line, localTime);
    line += ",\"name\":";
    AppendJsonString(line, name);
    // Parameters are an array of objects, not one object keyed by name, so their order and any
    // repeated names survive.
    line += ",\"params\":[";
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnalyticsParameter& p = parameters[i];
        line += i ? ",{\"name\":" : "{\"name\":";
        AppendJsonString(line, p.name);
        line += ",\"type\":";
        AppendJsonString(line, p.TypeName());
        line += ",\"value\":";
        // The overload follows the stored type: text is quoted, integers are plain digits, and
        // doubles keep a ".0" or an exponent, so the two kinds of number stay distinct.
        std::visit([&line](const auto& v) { AppendJsonValue(line, v); }, p.value);
        line += '}';
    }
    line += "]}";
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    std::array<char, 32> time;
    WriteEventLine(line_, Services::Device().Now().Format(time), name, parameters);
    file_.Append(line_);
    SendEvent(line_);
}

void LocalAnalytics::SendEvent(std::string_view line) {
    // Copied because the view points into line_, which the next event overwrites.
    if (uploader_) uploader_->Enqueue(std::string(line));
}

void LocalAnalytics::StartFetch(const std::string& url, const std::filesystem::path& file,
                                std::function<void(RemoteConfigFetcher::Result)> done) {
    fetcher_.Fetch(url, file, std::move(done));
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    userProperties_[std::string(name)] = std::string(value);
}

void LocalAnalytics::SetDefaults(const RemoteDefaults& defaults, std::function<void(bool)> done) {
    defaults_ = defaults;
    std::weak_ptr<bool> alive = alive_;
    queue_.Post([alive, done] {
        if (alive.lock() && done) done(true);
    });
}

bool LocalAnalytics::TakeDocument(const std::string& body, const std::string& source) {
    RemoteDocument::Values values;
    // Read into a local first, so a refused document leaves the earlier fetched_ as it was. An
    // accepted one replaces the whole map, and keys it lacks fall back to the defaults once it is
    // activated.
    if (!RemoteDocument::Read(body, defaults_, source, values)) return false;
    fetched_ = std::move(values);
    return true;
}

void LocalAnalytics::Fetch(double /*cacheSeconds*/, std::function<void(FetchStatus)> done) {
    std::weak_ptr<bool> alive = alive_;
    // This comes before the source is chosen, so being offline fails the fetch even when the
    // settings would come from the local file.
    if (!Services::Device().IsReachable()) {
        Log::Warning("[remote] No network; the remote settings fetch failed and the defaults stay.");
        queue_.Post([alive, done] {
            if (alive.lock() && done) done(FetchStatus::Failure);
        });
        return;
    }
    const std::string source = options_.remoteUrl.empty() ? options_.remoteFile.string() : options_.remoteUrl;
    StartFetch(options_.remoteUrl, options_.remoteFile, [this, alive, done, source](const RemoteConfigFetcher::Result& r) {
        // The lambda also captures `this`, so this test has to come before any member is used.
        if (!alive.lock()) return;
        bool ok = r.ok;
        if (!ok && r.missing) Log::Info("[remote] No remote settings in " + source + "; the defaults stay.");
        else if (!ok) Log::Warning("[remote] Fetch failed: " + r.error + "; the defaults stay.");
        else ok = TakeDocument(r.body, source);
        // A body that arrived but was refused by TakeDocument is reported as a failure too.
        if (done) done(ok ? FetchStatus::Success : FetchStatus::Failure);
    });
}

void LocalAnalytics::Activate(std::function<void(bool)> done) {
    // Compared before the copy, which would make the two equal. fetched_ is copied, not moved, so
    // a second Activate with no new fetch in between reports false.
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    std::weak_ptr<bool> alive = alive_;
    queue_.Post([alive, done, changed] {
        if (alive.lock() && done) done(changed);
    });
}

void LocalAnalytics::FetchAndActivate(std::function<void(bool)> done) {
    Fetch(0, [this, done](FetchStatus status) {
        const bool ok = status == FetchStatus::Success;
        // Set before `done` runs, so the callback can already read the new values. Unlike
        // Activate, the flag it gets says whether the fetch succeeded, not whether a value
        // changed.
        if (ok) active_ = fetched_;
        if (done) done(ok);
    });
}

RemoteValue LocalAnalytics::GetValue(std::string_view key) const {
    const std::string k(key);
    if (auto it = active_.find(k); it != active_.end()) return {TextOf(it->second), RemoteValue::Source::Remote};
    if (auto it = defaults_.find(k); it != defaults_.end()) return {TextOf(it->second), RemoteValue::Source::Default};
    // A key in neither map gives a default-built RemoteValue, not an error.
    return {};
}

void LocalAnalytics::SetReportUncaughtExceptionsAsFatal(bool on) {
    if (on) CrashReporter::Install(options_.crashFile);
}

// Exceptions and log messages share the crash file and are told apart by their tag.
void LocalAnalytics::RecordException(std::string_view what) { CrashReporter::Append(options_.crashFile, "EXCEPTION", what); }

void LocalAnalytics::CrashLog(std::string_view message) { CrashReporter::Append(options_.crashFile, "LOG", message); }

}  // namespace pw
