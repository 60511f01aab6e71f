/*
 * Turns a misuse report into an abort in debug builds, or one logged error per caller-owned flag
 * when NDEBUG is defined.
 */
#include "engine/Misuse.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace pw {

void ReportMisuse(std::string_view message, bool& reported) {
#ifndef NDEBUG
    (void)reported;
    std::fprintf(stderr, "pelliwick: programming error: %.*s\n", int(message.size()), message.data());
    std::abort();
#else
    if (reported) return;
    reported = true;
    Log::Error(std::string(message));
#endif
}

}  // namespace pw
