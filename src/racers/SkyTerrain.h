#pragma once
// Dresses a level: a sky drawn from the list, and the sea, which the second level always shows
// and any other level one time in five. The sea waits for the match controller to have read the
// level; without a match controller it is left as it is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/RenderSettings.h"

namespace pw {
class GameObject;
}

class SkyTerrain : public pw::Component {
public:
    static constexpr int kWaterLevel = 1;     // 0-based: the second level always has the sea
    static constexpr int kWaterPercent = 20;  // the other levels' chance of it

    std::vector<pw::SkyMaterial> skybox_material;
    pw::Ref<pw::GameObject> objWater;

    // Whether the sea shows on this 0-based level, for a whole-number draw in 0..99.
    static bool ShowsWater(int level, int draw) { return level == kWaterLevel || draw < kWaterPercent; }

    void OnEnable() override;

private:
    void SetSky();
    pw::Sequence WaterSequence();
};
