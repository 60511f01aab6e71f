#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace pelliwick {

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string CommandLine::HelpText() {
    return "Usage: pelliwick [options]\n"
           "Pelliwick, a one-thumb snowball racing game.\n\n"
           "  --help              show this text and exit\n"
           "  --version           print the version and exit\n"
           "  --headless          run the game loop without a window or sound device\n"
           "  --frames N          stop after N frames\n"
           "  --seed S            seed the random generator (repeatable runs)\n"
           "  --data-dir DIR      keep the save store, analytics and logs in DIR\n"
           "  --config-dir DIR    read the user's settings file from DIR\n";
}

bool CommandLine::Parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "missing value after " + std::string(a);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") help = true;
        else if (a == "--version") version = true;
        else if (a == "--headless") headless = true;
        else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, frames) || frames < 0) return error = "--frames needs a whole number >= 0", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, seed)) return error = "--seed needs a whole number", false;
            seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (a == "--config-dir") {
            if (!value(configDir)) return false;
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    return true;
}

}  // namespace pelliwick
