/*
 * Appends crash entries by three routes: the signal handler, the terminate handler and Append.
 * Install copies the path into g_path before it registers the handlers, which read it from there.
 * Both handlers write their entry first and then let the process die by the signal's default
 * action.
 */
#include "engine/local/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

#include "engine/services/Services.h"

namespace pw {

namespace {

// Signal handlers can only reach static storage; the path is copied here at install time.
char g_path[4096];
std::atomic<bool> g_installed{false};
// Guards g_path in Install and file(), and keeps the entries of concurrent Append calls apart. The
// signal handler does not take it, since locking a mutex is not async-signal-safe.
std::mutex g_appendMutex;
std::terminate_handler g_previousTerminate = nullptr;

// One write may take just part of the text, so the loop goes on with the rest; an error ends it
// silently.
void SafeWrite(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

// Returns string literals, so the signal handler can call it without allocating.
const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        default: return "fatal signal";
    }
}

// Only async-signal-safe calls: open, write, close, signal, raise.
void OnFatalSignal(int sig) {
    const int fd = ::open(g_path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        SafeWrite(fd, "FATAL ");
        SafeWrite(fd, SignalName(sig));
        SafeWrite(fd, ": the game stopped on a fatal signal\n");
        ::close(fd);
    }
    // With the default action back, raising the signal again ends the process with its real cause.
    // The signal is blocked while its handler runs, so it is delivered as the handler returns.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void OnTerminate() {
    std::string what = "terminate called without an active exception";
    // Rethrowing is how the handler gets at the exception's type and text; the pointer is null
    // when terminate was called with no exception active.
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = std::string("uncaught exception: ") + ex.what();
        } catch (...) {
            what = "uncaught exception of unknown type";
        }
    }
    const int fd = ::open(g_path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        SafeWrite(fd, "FATAL ");
        SafeWrite(fd, what.c_str());
        SafeWrite(fd, "\n");
        ::close(fd);
    }
    // SIGABRT follows; its handler must not write a second entry for the same crash.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

}  // namespace

void CrashReporter::Install(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::string text = path.string();
    {
        std::lock_guard lock(g_appendMutex);
        std::strncpy(g_path, text.c_str(), sizeof g_path - 1);
        // strncpy writes no terminator when the text fills the buffer, so the last byte is set
        // here.
        g_path[sizeof g_path - 1] = '\0';
    }
    // Exchange tests and sets in one step, so two threads calling Install cannot both register the
    // handlers.
    if (g_installed.exchange(true)) return;
    g_previousTerminate = std::set_terminate(OnTerminate);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // Resets the signal to its default on entry, so the handler runs at most once per signal.
    action.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &action, nullptr);
}

bool CrashReporter::installed() { return g_installed.load(); }

std::filesystem::path CrashReporter::file() {
    std::lock_guard lock(g_appendMutex);
    return std::filesystem::path(g_path);
}

void CrashReporter::Append(const std::filesystem::path& path, std::string_view kind, std::string_view text) {
    std::lock_guard lock(g_appendMutex);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The entry is dropped without a report when the file cannot be opened.
    if (fd < 0) return;
    std::string line = Services::Device().Now().ToString();
    line += " ";
    line += kind;
    line += " ";
    line += text;
    line += "\n";
    SafeWrite(fd, line.c_str());
    ::close(fd);
}

}  // namespace pw
