#include "ads/AdsCommon.h"

int AdsCommon::CurrentLevelIndex() {
    AdsCommon* shared = ins.Get();
    return shared && shared->levelIndex ? shared->levelIndex() : 0;
}
