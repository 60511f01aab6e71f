/*
 * Gives each dependency status its text form.
 */
#include "engine/services/AnalyticsClient.h"

namespace pw {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // A value outside the enum reads as UnavailableOther, so it is never mistaken for Available.
    return "UnavailableOther";
}

}  // namespace pw
