// The settings files: the input is the user's settings.json, merged over the shipped one,
// then read back, dumped (as --print-settings does) and used as a flag's text.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

std::string UserFile() {
    static const std::string file = "/tmp/pw_fuzz_settings_" + std::to_string(::getpid()) + ".json";
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pw::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(UserFile(), std::ios::binary | std::ios::trunc) << text;
    pw::Settings settings;
    if (settings.Load(std::string(PW_SOURCE_DIR) + "/data/settings.json", UserFile())) {
        settings.GetInt("window.width");
        settings.GetDouble("remote_config.timeout_s", 5, 0.1, 600);
        settings.GetString("ads.units.max.banner");
        settings.GetBool("dev_host");
        settings.Dump();
    }
    settings.SetText("fuzz.flag", text);
    settings.Dump();
    return 0;
}
