#include "bridges/SnowBridge.h"

#include "platform/Log.h"
#include "platform/core/GameObject.h"

void SnowBridge::OnEnable() {
    Bridge::OnEnable();
    _isTrigger = false;
    if (!endPos || !objLand) return;
    pw::Vec3 span = endPos->position() - objLand->position();
    float length = measureAlongZ_ ? span.z : span.Magnitude();
    if (length <= 0) {
        pw::Log::Error("[bridge] '" + gameObject()->name +
                       "' has its end point behind its deck; place endPos ahead of objLand");
        return;
    }
    maxScale = length;
    ratioConvert = maxEnergy / length;
}
