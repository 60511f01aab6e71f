/*
 * Answers questions about the machine from the environment, the clock and a network probe, unless
 * offline_, simulated_ or a set language_ takes their place. The screen, frame rate and touch
 * setters store the value and then pass it to a hook if one is set, so they also work with no
 * hooks attached.
 */
#include "engine/local/LocalDevice.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/local/NetworkState.h"

extern char** environ;

namespace pw {

LocalDevice::LocalDevice() {
    if (const Settings* s = Settings::Current()) developmentHost_ = s->GetBool("dev_host", false);
}

NetworkReachability LocalDevice::Reachability() const {
    // Tested first so that offline_ wins in a simulated run too; a simulated run does not depend
    // on the real network.
    if (offline_) return NetworkReachability::NotReachable;
    if (simulated_) return NetworkReachability::ReachableViaLocalAreaNetwork;
    return NetworkState::Probe();
}

std::string LocalDevice::LocaleFromEnvironment() {
    // POSIX order of precedence, in which an empty variable counts as unset and the next one is
    // tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "";
}

SystemLanguage LocalDevice::Language() const {
    if (language_ != SystemLanguage::Unknown) return language_;
    return SystemLanguageFromLocale(LocaleFromEnvironment());
}

LocalDateTime LocalDevice::Now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

bool LocalDevice::IsOpenableUrl(std::string_view url) {
    const bool http = url.rfind("http://", 0) == 0;
    const bool https = url.rfind("https://", 0) == 0;
    if (!http && !https) return false;
    const std::string_view rest = url.substr(http ? 7 : 8);
    if (rest.empty() || rest[0] == '/' || rest[0] == '-') return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

bool LocalDevice::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("[device] Not opening a web address that is not a plain http(s) address.");
        return false;
    }
    // No shell: the address is one argument of xdg-open, never parsed as a command.
    char program[] = "xdg-open";
    // argv needs writable characters, so the const address is copied.
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so any nonzero result is a failure.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("[device] Could not start xdg-open; install xdg-utils to open web addresses.");
        return false;
    }
    // Some desktops keep xdg-open running as long as the browser; reap it off the frame loop.
    std::thread([pid] {
        // Without waitpid the finished child would stay as a zombie; pid is captured by value
        // because OpenUrl returns first.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means that xdg-open was started, not that a page opened.
    return true;
}

void LocalDevice::SetKeepScreenOn(bool on) {
    keepScreenOn_ = on;
    if (hooks_.setKeepScreenOn) hooks_.setKeepScreenOn(on);
}

void LocalDevice::SetTargetFrameRate(int fps) {
    targetFrameRate_ = fps;
    if (hooks_.setTargetFrameRate) hooks_.setTargetFrameRate(fps);
}

void LocalDevice::SetVSyncCount(int count) {
    vSyncCount_ = count;
    if (hooks_.setVSyncCount) hooks_.setVSyncCount(count);
}

void LocalDevice::SetMultiTouchEnabled(bool on) {
    multiTouch_ = on;
    if (hooks_.setMultiTouchEnabled) hooks_.setMultiTouchEnabled(on);
}

bool LocalDevice::IsDevelopmentBuild() const {
#ifdef PW_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

void LocalDevice::HapticLight() {
    // A light haptic does nothing when no hook is set.
    if (hooks_.hapticLight) hooks_.hapticLight();
}

}  // namespace pw
