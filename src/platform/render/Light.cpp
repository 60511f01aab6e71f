/*
 * Lists enabled lights in the render world and reads their direction from the transform.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderWorld.h"

namespace pw {

Vec3 Light::direction() const { return transform()->forward().Normalized(); }
void Light::OnEnable() { RenderWorld::Instance().lights.Add(this); }
void Light::OnDisable() { RenderWorld::Instance().lights.Remove(this); }

}  // namespace pw
