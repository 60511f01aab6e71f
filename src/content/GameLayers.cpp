/*
 * Registers the tag names and the four named collision layers with the runtime's tag and layer
 * table; the layer numbers come from the header, so masks built there match these names.
 */
#include "content/GameLayers.h"

#include "engine/core/Runtime.h"

namespace content {

void DefineTagsAndLayers(pw::Runtime& rt) {
    pw::TagsAndLayers& t = rt.tagsAndLayers();
    for (const char* tag : {"Player", "SnowBall", "EndGame", "Elevator", "Ray", "IceBridge", "ADS", "Booster", "WU",
                            "WD", "WL", "WR", "Animal", "RainbowBoss", "Trap", "SnowBullet", "Element"})
        t.DefineTag(tag);
    t.DefineLayer(kGroundLayer, "Ground");
    t.DefineLayer(kBridgeLayer, "Bridge");
    t.DefineLayer(kElementLayer, "Element");
    t.DefineLayer(kPreviewLayer, "Preview");
}

}  // namespace content
