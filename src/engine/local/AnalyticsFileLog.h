#pragma once
// Appends analytics events, one JSON line each, to a file. A file that cannot be written is
// reported once in the log and then skipped, so play goes on.
#include <filesystem>
#include <fstream>
#include <string_view>

namespace pw {

class AnalyticsFileLog {
public:
    explicit AnalyticsFileLog(std::filesystem::path file);
    // Returns false when the line could not be written.
    bool Append(std::string_view line);
    const std::filesystem::path& file() const { return file_; }
    bool failed() const { return failed_; }

private:
    void ReportOnce(const std::string& why);

    std::filesystem::path file_;
    std::ofstream out_;
    bool failed_ = false;
    bool reported_ = false;
};

}  // namespace pw
