#pragma once
// The look of the scene as a whole: ambient light, fog, the sky gradient of the level and the
// racer-colour table that racer materials read by id.
#include <array>

#include "engine/ui/Color.h"

namespace pw {

// A vertical sky gradient: bottom below the horizon, horizon at eye level, top overhead.
struct SkyMaterial {
    Color top = Color::FromBytes(86, 156, 230);
    Color horizon = Color::FromBytes(196, 226, 250);
    Color bottom = Color::FromBytes(232, 242, 250);
    float sharpness = 2.5f;  // higher: the horizon band is narrower

    bool operator==(const SkyMaterial&) const = default;
};

struct RenderSettings {
    static constexpr int kRacerColors = 8;

    Color ambient = Color::FromBytes(120, 130, 150);
    SkyMaterial sky;
    bool fog = true;
    Color fogColor = Color::FromBytes(196, 226, 250);
    float fogStart = 60, fogEnd = 160;
    float shadowDistance = 45;  // shadows are drawn up to this far from the camera
    std::array<Color, kRacerColors> racerColors{
        Color::FromBytes(52, 120, 246),  Color::FromBytes(235, 64, 52),  Color::FromBytes(76, 190, 80),
        Color::FromBytes(250, 196, 40),  Color::FromBytes(160, 80, 220), Color::FromBytes(255, 140, 30),
        Color::FromBytes(40, 200, 200),  Color::FromBytes(240, 110, 170)};

    Color RacerColor(int id) const { return racerColors[size_t(((id % kRacerColors) + kRacerColors) % kRacerColors)]; }
};

}  // namespace pw
