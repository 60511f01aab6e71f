#pragma once
// Runs one call into an ad service's client library, so a failure it raises is logged and
// ignored where it happens instead of leaving the frame loop through a callback.
#include <exception>
#include <string>

#include "engine/Log.h"

class ServiceCall {
public:
    // True when the call returned; false, with a warning naming `what`, when it raised.
    template <class F>
    static bool Try(const char* what, F&& call) {
        try {
            call();
            return true;
        } catch (const std::exception& e) {
            Report(what, e.what());
        } catch (...) {
            Report(what, "unknown failure");
        }
        return false;
    }

private:
    static void Report(const char* what, const char* failure) {
        pw::Log::Warning(std::string("[ads] ") + what + " failed (" + failure +
                         "); the ad is skipped and the game goes on.");
    }
};
