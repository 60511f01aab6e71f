// The text table (data/lang.csv): every text must come out as valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Utf16.h"
#include "localisation/TextTable.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pw::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TextTable::Dictionary dictionary;
    TextTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), dictionary);
    for (const auto& [language, table] : dictionary)
        for (const auto& [key, text] : table)
            if (Utf16::ToUtf8(Utf16::FromUtf8(text)) != text) std::abort();  // not valid UTF-8
    return 0;
}
