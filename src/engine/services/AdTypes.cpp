/*
 * Maps an ad format to its settings spelling.
 */
#include "engine/services/AdTypes.h"

namespace pw {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
        case AdFormat::Mrec: return "mrec";
        case AdFormat::AppOpen: return "app_open";
    }
    // Reached only by a value outside the enum, since each format returns above.
    return "unknown";
}

}  // namespace pw
