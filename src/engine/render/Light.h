#pragma once
// The sun: a directional light shining along its object's forward axis.
#include "engine/core/GameObject.h"
#include "engine/ui/Color.h"

namespace pw {

enum class LightShadows { None, Soft };

class Light : public Component {
public:
    Color color = Color::FromBytes(255, 248, 235);
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.6f;  // 1: shadowed surfaces get ambient light only

    Vec3 direction() const;  // where the light travels (unit)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pw
