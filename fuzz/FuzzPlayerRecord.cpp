// The stored progress record: any text either is refused or reads as a record whose stored form
// reads back as the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto record = PlayerData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    const auto again = PlayerData::FromJson(record->ToJson());
    if (!again || !(*again == *record)) std::abort();
    return 0;
}
