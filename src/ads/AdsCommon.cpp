/*
 * Asks the registered instance's level hook, giving 0 without either.
 */
#include "ads/AdsCommon.h"

int AdsCommon::CurrentLevelIndex() {
    AdsCommon* shared = instance.Get();
    return shared && shared->levelIndex ? shared->levelIndex() : 0;
}
