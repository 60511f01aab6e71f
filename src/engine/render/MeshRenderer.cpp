/*
 * Keeps the component listed in the current RenderWorld for as long as it is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"

namespace pw {

void MeshRenderer::OnEnable() { RenderWorld::Current().meshRenderers.Add(this); }
void MeshRenderer::OnDisable() { RenderWorld::Current().meshRenderers.Remove(this); }

}  // namespace pw
