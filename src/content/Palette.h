#pragma once
// The colours and looks every template is built from: snow white, ice blue, lava orange,
// wood, pine, rock and the festive accents; racer colours come from the racer-colour table.
#include "engine/render/Material.h"

namespace content::palette {

inline const pw::Color kSnow = pw::Color::FromBytes(176, 192, 220);
inline const pw::Color kSnowShade = pw::Color::FromBytes(196, 214, 236);
inline const pw::Color kCliff = pw::Color::FromBytes(92, 108, 140);
inline const pw::Color kIce = pw::Color::FromBytes(150, 212, 248, 150);
inline const pw::Color kLava = pw::Color::FromBytes(215, 70, 18);
inline const pw::Color kLavaGlow = pw::Color::FromBytes(120, 30, 0);
inline const pw::Color kWood = pw::Color::FromBytes(130, 88, 56);
inline const pw::Color kPine = pw::Color::FromBytes(46, 118, 80);
inline const pw::Color kRock = pw::Color::FromBytes(128, 134, 150);
inline const pw::Color kMetal = pw::Color::FromBytes(90, 98, 116);
inline const pw::Color kGold = pw::Color::FromBytes(250, 198, 48);
inline const pw::Color kRed = pw::Color::FromBytes(222, 52, 52);
inline const pw::Color kDoll = pw::Color::FromBytes(250, 150, 40);
inline const pw::Color kGuard = pw::Color::FromBytes(226, 46, 110);

inline pw::Material Plain(pw::Color c) { return pw::Material::Plain(c); }
inline pw::Material Glow(pw::Color c, pw::Color g) { return pw::Material::Emissive(c, g); }
inline pw::Material Glass(pw::Color c) { return pw::Material::Transparent(c); }

}  // namespace content::palette
