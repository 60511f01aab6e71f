#pragma once
// Local wall-clock time in whole seconds since 1970 and the local day number.
class TimeSupport {
public:
    static int CurrentTimeInSecond();
    // Changes at local midnight.
    static int GetDayCurrent() { return CurrentTimeInSecond() / 86400; }
};
