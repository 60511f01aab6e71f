#pragma once
// One paid ad impression on its way to the revenue report.
#include <string>

struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0;
    std::string AdFormat;  // "interstitial", "bannerView", "mrec"
};
