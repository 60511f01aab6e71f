/*
 * Opens the file on the first Append, then keeps it open and writes and flushes one line per call.
 * The first failure sets failed_, and from then on Append returns false without touching the disk.
 */
#include "engine/local/AnalyticsFileLog.h"

#include <cerrno>
#include <cstring>

#include "engine/Log.h"

namespace pw {

AnalyticsFileLog::AnalyticsFileLog(std::filesystem::path file) : file_(std::move(file)) {}

void AnalyticsFileLog::ReportOnce(const std::string& why) {
    failed_ = true;
    if (reported_) return;
    reported_ = true;
    Log::Warning("[analytics] Cannot write events to " + file_.string() + " (" + why +
                 "); events are not saved this run. Check that the data directory is writable.");
}

bool AnalyticsFileLog::Append(std::string_view line) {
    if (failed_) return false;
    if (!out_.is_open()) {
        std::error_code ec;
        // Its error is ignored here: if the directory is missing, the open below fails and reports
        // that.
        std::filesystem::create_directories(file_.parent_path(), ec);
        // Cleared so that an older error is not given as the reason.
        errno = 0;
        out_.open(file_, std::ios::app | std::ios::binary);
        if (!out_) {
            ReportOnce(errno ? std::strerror(errno) : "open failed");
            return false;
        }
    }
    out_ << line << '\n';
    // Flushed per event: a crash right after an event must not lose it.
    out_.flush();
    if (!out_) {
        ReportOnce("write failed");
        return false;
    }
    return true;
}

}  // namespace pw
