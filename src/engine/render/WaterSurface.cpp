/*
 * Keeps the surface on the renderer's water list only between OnEnable and OnDisable.
 */
#include "engine/render/WaterSurface.h"

#include "engine/render/RenderWorld.h"

namespace pw {

void WaterSurface::OnEnable() { RenderWorld::Current().water.Add(this); }
void WaterSurface::OnDisable() { RenderWorld::Current().water.Remove(this); }

}  // namespace pw
