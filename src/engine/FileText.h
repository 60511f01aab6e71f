#pragma once
// Reads a whole file that comes from outside the program (the game's data, settings, a remote
// settings file). Only a regular file is read, so a FIFO or a device in its place cannot stall
// the game, and only up to a size limit, so a huge file cannot take all the memory.
#include <cstddef>
#include <filesystem>
#include <string>

namespace pw {

class FileText {
public:
    // Far above any file the game ships; the limit is for files that are not what they claim.
    static constexpr std::size_t kDefaultLimit = 16u << 20;

    // True with the file's bytes in `text`; false with `why` finishing "… because <why>"
    // ("it is not a regular file", "it is larger than 1048576 bytes", …), `text` left empty.
    static bool Read(const std::filesystem::path& file, std::string& text, std::string& why,
                     std::size_t limit = kDefaultLimit);
};

}  // namespace pw
