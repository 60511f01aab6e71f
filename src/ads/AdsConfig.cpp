/*
 * Reads and writes go to whatever RemoteValues::Current() gives at each call; nothing is cached,
 * so a value that lands later is seen by the next read.
 */
#include "ads/AdsConfig.h"

#include "analytics/RemoteValues.h"

float AdsConfig::timeAdsCapping() { return RemoteValues::Current().timeAdsCapping; }
void AdsConfig::SetTimeAdsCapping(float seconds) { RemoteValues::Current().timeAdsCapping = seconds; }
float AdsConfig::timeAdsCappingBanner() { return RemoteValues::Current().timeAdsCappingBanner; }
bool AdsConfig::isNoel() { return RemoteValues::Current().isNoel; }
bool AdsConfig::isUseMrec() { return RemoteValues::Current().isUseMrec; }
bool AdsConfig::isCheckInternet() { return RemoteValues::Current().isCheckInternet; }
