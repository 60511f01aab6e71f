// Reading a file from outside: a regular file within the limit is read whole; anything else
// is refused with the reason, never read part-way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/FileText.h"
#include "support/ScratchDir.h"

namespace {

TEST(FileText, ReadsOnlyRegularFilesWithinTheLimit) {
    pwtest::ScratchDir dir;
    std::ofstream(dir / "small.json") << "{\"a\":1}";
    std::ofstream(dir / "big.json") << std::string(2000, 'x');
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        const char* name;
        bool ok;
        std::string textOrWhy;
    } cases[] = {{"small.json", true, "{\"a\":1}"},
                 {"big.json", false, "it is larger than 1000 bytes"},
                 {"pipe", false, "it is not a regular file"},
                 {"folder", false, "it is not a regular file"},
                 {"missing", false, "it does not exist"}};
    for (const Case& c : cases) {
        std::string text = "old", why;
        EXPECT_EQ(pw::FileText::Read(dir / c.name, text, why, 1000), c.ok) << c.name;
        EXPECT_EQ(c.ok ? text : why, c.textOrWhy) << c.name;
        if (!c.ok) {
            EXPECT_TRUE(text.empty()) << c.name;
        }
    }
}

}  // namespace
