// The designers' data files (courses, names, tuning): any text gives usable values or the
// built-in ones, never a crash. The first byte picks the file the rest stands for.
#include <cstdint>
#include <string>

#include "content/CourseData.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pw::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int file = data[0] % 3;
    const content::CourseData d = content::CourseData::Parse(file == 0 ? text : "", file == 1 ? text : "",
                                                             file == 2 ? text : "");
    for (const auto& course : d.courses) (void)course.layout.size();
    (void)d.Bridge(BridgeType::Normal);
    return 0;
}
