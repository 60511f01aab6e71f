// The remote-settings document, as fetched from the address or remote_config.json, and every
// value read from it the way the game reads them.
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/local/RemoteDocument.h"
#include "engine/services/RemoteValue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pw::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once, on the first input, and shared by the later ones.
    static const pw::RemoteDefaults defaults = {
        {"inter_time", int64_t{25}}, {"isNoel", false}, {"name", std::string("x")}, {"rate", 0.5}};
    const std::string body(reinterpret_cast<const char*>(data), size);
    pw::RemoteDocument::Values values;
    if (!pw::RemoteDocument::Read(body, defaults, "fuzz", values)) return 0;
    for (const auto& [key, value] : values) {
        // A JSON string goes in without its quotes and anything else as its JSON text, so true
        // arrives as "true" and [1] as "[1]".
        const pw::RemoteValue remote(value.is_string() ? value.get<std::string>() : value.dump(),
                                     pw::RemoteValue::Source::Remote);
        // Each conversion has its own try block, so a RemoteValueError from one still lets the
        // next run. An exception of another type is not caught here and ends the run.
        try {
            remote.AsLong();
        } catch (const pw::RemoteValueError&) {
        }
        try {
            remote.AsDouble();
        } catch (const pw::RemoteValueError&) {
        }
        try {
            remote.AsBool();
        } catch (const pw::RemoteValueError&) {
        }
    }
    return 0;
}
