/*
 * Names the held type by variant index, so the cases must follow the order of Value's
 * alternatives.
 */
#include "engine/services/AnalyticsParameter.h"

namespace pw {

const char* AnalyticsParameter::TypeName() const {
    switch (value.index()) {
        case 0: return "string";
        case 1: return "long";
        default: return "double";
    }
}

}  // namespace pw
