#pragma once
// A sea at its object's height: a wide animated surface drawn around the camera. Showing or
// hiding the object shows or hides the water.
#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"

namespace pw {

class WaterSurface : public Component {
public:
    Color color = Color::FromBytes(24, 104, 168, 220);  // alpha: how much shows through
    Color highlight = Color::FromBytes(200, 236, 255);
    float waveStrength = 0.15f;  // wave height in world units
    float waveSpeed = 1.0f;
    float extent = 400;          // half width of the drawn square

    float level() const { return transform()->position().y; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pw
