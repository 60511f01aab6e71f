#include "engine/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pw {

namespace {

// Closes the descriptor on every way out.
struct FileHandle {
    int fd;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
};

std::string TooLarge(std::size_t limit) { return "it is larger than " + std::to_string(limit) + " bytes"; }

}  // namespace

bool FileText::Read(const std::filesystem::path& file, std::string& text, std::string& why, std::size_t limit) {
    text.clear();
    // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting for one.
    FileHandle handle{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (handle.fd < 0) {
        why = errno == ENOENT ? "it does not exist" : "it cannot be opened";
        return false;
    }
    struct stat info {};
    if (::fstat(handle.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        return false;
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit) {
        why = TooLarge(limit);
        return false;
    }
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(handle.fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            text.clear();
            why = "reading it failed";
            return false;
        }
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(n) > limit) {
            text.clear();
            why = TooLarge(limit);
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace pw
