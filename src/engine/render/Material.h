#pragma once
// How a mesh looks: a lit colour, an emissive glow, transparency, and optionally the colour
// of a racer taken from the racer-colour table (so one model serves every racer).
#include "engine/ui/Color.h"

namespace pw {

struct Material {
    Color color = Color::White();     // alpha is used when transparent
    Color emissive = Color::Clear();  // rgb added unlit; alpha unused
    bool transparent = false;         // drawn after opaque meshes, back to front, blended
    bool unlit = false;               // colour as it stands, no light or shadow
    float specular = 0.15f;           // strength of the sun's highlight
    int racerColorId = -1;            // >= 0: rgb from RenderSettings::racerColors[id]

    static Material Plain(Color c) { Material m; m.color = c; return m; }
    static Material Emissive(Color c, Color glow) { Material m; m.color = c; m.emissive = glow; return m; }
    static Material Transparent(Color c) { Material m; m.color = c; m.transparent = true; return m; }
    static Material Racer(int id) { Material m; m.racerColorId = id; return m; }
};

}  // namespace pw
