/*
 * Takes and drops an exclusive, non-blocking flock on a file beside the save; the open descriptor
 * carries the lock, so closing it lets go.
 */
#include "engine/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace pw {

std::filesystem::path SaveLock::FileFor(const std::filesystem::path& save) {
    return std::filesystem::path(save.string() + ".lock");
}

SaveLock::Result SaveLock::Acquire(const std::filesystem::path& save) {
    Release();
    std::error_code ec;
    if (save.has_parent_path()) std::filesystem::create_directories(save.parent_path(), ec);
    const int fd = ::open(FileFor(save).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Unavailable;
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        fd_ = fd;
        return Result::Held;
    }
    // errno is read before close, which may change it; EWOULDBLOCK alone means that another open
    // of the file holds the lock.
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return taken ? Result::TakenElsewhere : Result::Unavailable;
}

void SaveLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace pw
