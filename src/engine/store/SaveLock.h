#pragma once
// One writer per save: an advisory lock on a file beside the save, held while a store writes
// it. A second copy of the game on the same data folder finds it taken and only reads the save.
// The lock goes with the process, so a killed copy never leaves it behind.
#include <filesystem>

namespace pw {

class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock() { Release(); }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // The lock file of a save: "<save>.lock" in the same folder.
    static std::filesystem::path FileFor(const std::filesystem::path& save);

    enum class Result { Held, TakenElsewhere, Unavailable };
    // Unavailable: the lock file cannot be made (a read-only folder); the caller goes on, as
    // nothing can be written there anyway.
    Result Acquire(const std::filesystem::path& save);
    void Release();

private:
    int fd_ = -1;
};

}  // namespace pw
