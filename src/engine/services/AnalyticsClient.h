#pragma once
// The hosted analytics, crash-reporting and remote-configuration client library: dependency
// check, events with typed parameters, user properties, remote values (defaults, fetch,
// activate, read by key) and crash reports. Completions run on the frame loop.
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/services/AnalyticsParameter.h"
#include "engine/services/RemoteValue.h"

namespace pw {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

enum class FetchStatus { Success, Failure, Cancelled };

// In-service default values by key; a default's type is the type a fetched value must have.
using RemoteDefaults = std::map<std::string, std::variant<std::string, int64_t, double, bool>>;

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;

    // --- Analytics ---
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) = 0;
    // Parameters written at the call: LogEvent("level_start", {{"level", "3"}, {"stage", 2}}).
    void LogEvent(std::string_view name, std::initializer_list<AnalyticsParameter> parameters) {
        LogEvent(name, std::span(parameters.begin(), parameters.size()));
    }
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetSessionTimeout(double seconds) = 0;

    // --- Remote configuration ---
    // Replaces the in-service defaults; done(true) once installed.
    virtual void SetDefaults(const RemoteDefaults& defaults, std::function<void(bool)> done) = 0;
    // Fetches the remote document (never older than cacheSeconds); activation is separate.
    virtual void Fetch(double cacheSeconds, std::function<void(FetchStatus)> done) = 0;
    // Makes the last fetched values current; done(true) when something changed.
    virtual void Activate(std::function<void(bool)> done) = 0;
    // Fetch, then activate; done(true) when the fetch succeeded.
    virtual void FetchAndActivate(std::function<void(bool)> done) = 0;
    virtual RemoteValue GetValue(std::string_view key) const = 0;

    // --- Crash reporting ---
    // Uncaught failures are reported as fatal crashes when on.
    virtual void SetReportUncaughtExceptionsAsFatal(bool on) = 0;
    virtual void RecordException(std::string_view what) = 0;
    virtual void CrashLog(std::string_view message) = 0;
};

}  // namespace pw
