#pragma once
// What every snow-filled kind shares: the built length so far and, at enable, the bridge's
// length and the snow cost per unit of it. The kinds differ in how the length is measured.
#include "bridges/Bridge.h"

class SnowBridge : public Bridge {
public:
    float curScale = 0;
    float ratioConvert = 0;
    bool _isTrigger = false;

    void OnEnable() override;

protected:
    // True: the length is the z extent of the bridge; false: the straight distance.
    bool measureAlongZ_ = false;
};
