/*
 * Keeps this component's raw pointer in RenderWorld's mesh list only between enable and disable.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderWorld.h"

namespace pw {

void MeshRenderer::OnEnable() { RenderWorld::Instance().meshRenderers.Add(this); }
void MeshRenderer::OnDisable() { RenderWorld::Instance().meshRenderers.Remove(this); }

}  // namespace pw
