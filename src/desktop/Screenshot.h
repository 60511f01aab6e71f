#pragma once
// Saves what the window's framebuffer holds as a PNG file.
#include <string>

namespace pw {

class Screenshot {
public:
    // Reads the current framebuffer (width x height) and writes it top row first.
    static bool Save(const std::string& path, int width, int height);
};

}  // namespace pw
