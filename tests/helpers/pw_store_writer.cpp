// Writes a deterministic stream of preference frames until it is killed, for the test that
// kills it at random moments and checks what the file holds afterwards.
//   pw_store_writer DB PROGRESS   frames forever; PROGRESS is a file mapped to WriterProgress
//   pw_store_writer --disk-full DB  hits a file size limit mid-run; exits 0 if the store coped
//   pw_store_writer --read-only DB  opens DB in a folder it cannot write; exits 0 if progress shows
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "../engine/store/WriterFrame.h"
#include "engine/Log.h"
#include "engine/store/PreferenceStore.h"

namespace {

using namespace pw::test;

pw::test::WriterProgress* MapProgress(const char* file) {
    int fd = ::open(file, O_RDWR | O_CREAT, 0644);
    if (fd < 0 || ::ftruncate(fd, sizeof(WriterProgress)) != 0) return nullptr;
    void* memory = ::mmap(nullptr, sizeof(WriterProgress), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    return memory == MAP_FAILED ? nullptr : static_cast<WriterProgress*>(memory);
}

void WriteFrame(pw::PreferenceStore& store, int frame) {
    if (frame % kDeleteAllEvery == 0) store.DeleteAll();
    for (int k = 0; k < kFrameInts; ++k) store.SetInt(FrameIntKey(k), FrameInt(frame, k));
    store.SetFloat("f", FrameFloat(frame));
    store.SetString("s", FrameText(frame));
    if (FrameHasOdd(frame)) {
        store.SetInt("odd", frame);
    } else {
        store.DeleteKey("odd");
    }
    // Last, so the test reads the frame number from the same transaction as the rest.
    store.SetInt("frame", frame);
}

int StreamFrames(const char* db, const char* progressFile) {
    WriterProgress* progress = MapProgress(progressFile);
    if (!progress) return 3;
    pw::PreferenceStore store;
    if (!store.Open(db)) return 4;
    int frame = store.GetInt("frame", 0);
    progress->durable = frame;
    for (;;) {
        ++frame;
        progress->started = frame;
        WriteFrame(store, frame);
        store.EndFrame();
        if (frame % kFlushEvery == 0) {
            store.Flush();
            progress->durable = frame;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

std::uintmax_t SizeOr0(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

int DiskFull(const char* db) {
    pw::PreferenceStore store;
    if (!store.Open(db)) return 4;
    store.SetInt("before", 1);
    store.Flush();

    // From here on no file may grow: the next big commit fails like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    std::uintmax_t limit = std::max(SizeOr0(db), SizeOr0(std::string(db) + "-wal"));
    rlimit rl{rlim_t(limit), rlim_t(limit)};
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) return 5;

    const std::string big(1 << 20, 'x');
    store.SetString("big", big);
    store.Flush();
    store.SetInt("after", 7);
    store.EndFrame();
    store.Flush();
    bool kept = store.GetString("big") == big && store.GetInt("after") == 7 && store.GetInt("before") == 1;
    store.Close();
    return kept ? 0 : 2;
}

// Opens a store in a folder it may not write (as an unprivileged user when started as root):
// exits 0 when the saved progress is there and play goes on.
int ReadOnly(const char* db) {
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 5;
    pw::PreferenceStore store;
    if (store.Open(db)) return 6;  // it must not claim it can save
    const bool shown = store.GetInt("Level") == 7;
    store.SetInt("Level", 8);
    store.EndFrame();
    store.Flush();
    return shown && store.GetInt("Level") == 8 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--disk-full") == 0) return DiskFull(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--read-only") == 0) return ReadOnly(argv[2]);
    if (argc == 3) return StreamFrames(argv[1], argv[2]);
    std::fprintf(stderr, "usage: pw_store_writer DB PROGRESS | --disk-full DB\n");
    return 1;
}
