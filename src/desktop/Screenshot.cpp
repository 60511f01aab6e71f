/*
 * Reads the framebuffer's pixels as packed RGB, flips the rows in place and writes them as a PNG.
 * A size of zero or less and a failed write both return false, but only the failed write is
 * logged.
 */
#include "desktop/Screenshot.h"

#include <cstring>
#include <vector>

#include "desktop/Gl.h"
#include "engine/Log.h"

// The library's own code is not held to our warning set.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace pw {

bool Screenshot::Save(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    // With the default alignment of 4, rows 5 pixels wide would start 16 bytes apart, not the 15
    // that stride counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's first row is the bottom one; PNG starts at the top.
    const size_t stride = size_t(width) * 3;
    std::vector<unsigned char> row(stride);
    // For height 5 this swaps rows 0 and 4, then 1 and 3; the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = pixels.data() + size_t(y) * stride;
        unsigned char* b = pixels.data() + size_t(height - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, pixels.data(), int(stride))) {
        Log::Error("[render] cannot write the screenshot " + path + "; check that its folder exists and is writable");
        return false;
    }
    Log::Info("[render] screenshot saved to " + path);
    return true;
}

}  // namespace pw
