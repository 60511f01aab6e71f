/*
 * Derives the light's direction from its transform and lists it for rendering while enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace pw {

Vec3 Light::direction() const { return transform()->forward().Normalized(); }
void Light::OnEnable() { RenderWorld::Current().lights.Add(this); }
void Light::OnDisable() { RenderWorld::Current().lights.Remove(this); }

}  // namespace pw
