/*
 * Builds the message for a missing single-instance component from the caller's file and line, then
 * hands it to the misuse report with the caller's flag. The type is named twice: as what is
 * missing and in the suggested lookup.
 */
#include "core/Require.h"

#include <string>

#include "engine/Misuse.h"

namespace pw::detail {

void ReportMissingInstance(std::string_view type, const char* file, int line, bool& reported) {
    std::string message = "[wiring] ";
    message += file;
    message += ':';
    message += std::to_string(line);
    message += " needs the scene's ";
    message.append(type);
    message += ", and there is none: add it to the scene that runs this code (its template in content/),"
               " or look it up with ";
    message.append(type);
    message += "::instance.Get() where it may be absent";
    ReportMisuse(message, reported);
}

}  // namespace pw::detail
