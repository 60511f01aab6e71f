#pragma once
// Reports a programming mistake, such as reading the clocks with no frame loop running. A debug
// build stops at once with the message, so the mistake is found where it is made; a release build
// logs it once per call site and the caller returns a neutral value and goes on.
#include <string_view>

namespace pw {

void ReportMisuse(std::string_view message, bool& reported);

}  // namespace pw

#define PW_MISUSE(message)                          \
    do {                                            \
        static bool pwMisuseReported_ = false;      \
        ::pw::ReportMisuse(message, pwMisuseReported_); \
    } while (0)
