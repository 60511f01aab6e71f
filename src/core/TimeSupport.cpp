/*
 * Forwards to GameHelper, so both classes read the same local clock.
 */
#include "core/TimeSupport.h"

#include "core/GameHelper.h"

int TimeSupport::CurrentTimeInSecond() { return GameHelper::CurrentTimeInSecond(); }
