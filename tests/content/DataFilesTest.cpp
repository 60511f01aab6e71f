// The game's data files are read from a folder anyone can write to (--asset-dir): a FIFO in a
// data file's place is refused at once with a log line, and the game goes on without it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include "content/CourseData.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "localisation/GameLanguage.h"
#include "support/ScratchDir.h"

namespace {

class DataFilesTest : public ::testing::Test {
protected:
    DataFilesTest() : shipped_(pw::Paths::AssetDir()) {
        pw::Log::SetEcho(false);
        listener_ = pw::Log::AddListener([this](pw::LogLevel, std::string_view text) { log += std::string(text) + "\n"; });
        for (const auto& entry : std::filesystem::directory_iterator(shipped_))
            if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
        pw::Paths::SetAssetDir(dir.path());
    }
    ~DataFilesTest() override {
        pw::Paths::SetAssetDir(shipped_);
        pw::Log::RemoveListener(listener_);
        pw::Log::SetEcho(true);
    }

    // Runs `read` on its own thread; false when it is still waiting after a few seconds. A
    // reader stuck on the FIFO is then let go by a writer that opens and closes the other end.
    bool ReturnsPromptly(const std::filesystem::path& fifo, std::function<void()> read) {
        auto done = std::async(std::launch::async, std::move(read));
        if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        done.wait();
        return false;
    }

    pwtest::ScratchDir dir;
    std::string log;

private:
    std::filesystem::path shipped_;
    int listener_ = 0;
};

TEST_F(DataFilesTest, AFifoInADataFilesPlaceIsRefusedAtOnce) {
    struct Case {
        const char* file;
        std::function<void()> read;
    } cases[] = {
        {"tuning.json", [] { content::CourseData::Load(); }},
        {"courses.json", [] { content::CourseData::Load(); }},
        {"names.json", [] { content::CourseData::Load(); }},
        {"lang.csv", [] { GameLanguage::ReadTextAsset("lang.csv"); }},
        {"settings.json", [] { pw::Settings().Load(); }},
    };
    for (Case& c : cases) {
        const auto file = dir / c.file;
        const auto kept = dir / (std::string(c.file) + ".kept");
        std::filesystem::rename(file, kept);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        log.clear();
        EXPECT_TRUE(ReturnsPromptly(file, c.read)) << c.file << " as a FIFO stalled the read";
        EXPECT_NE(log.find("not a regular file"), std::string::npos) << c.file << ": " << log;
        std::filesystem::remove(file);
        std::filesystem::rename(kept, file);
    }
}

}  // namespace
