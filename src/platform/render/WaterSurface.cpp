/*
 * Adds the surface to the render world's water list on enable and removes it on disable.
 */
#include "platform/render/WaterSurface.h"

#include "platform/render/RenderWorld.h"

namespace pw {

void WaterSurface::OnEnable() { RenderWorld::Instance().water.Add(this); }
void WaterSurface::OnDisable() { RenderWorld::Instance().water.Remove(this); }

}  // namespace pw
