#include "ads/AdsConfig.h"

#include "analytics/RemoteValues.h"

float AdsConfig::timeAdsCapping() { return RemoteValues::Instance().timeAdsCapping; }
void AdsConfig::SetTimeAdsCapping(float seconds) { RemoteValues::Instance().timeAdsCapping = seconds; }
float AdsConfig::timeAdsCapping_banner() { return RemoteValues::Instance().timeAdsCapping_banner; }
bool AdsConfig::isNoel() { return RemoteValues::Instance().isNoel; }
bool AdsConfig::isUseMrec() { return RemoteValues::Instance().isUseMrec; }
bool AdsConfig::isCheckInternet() { return RemoteValues::Instance().isCheckInternet; }
