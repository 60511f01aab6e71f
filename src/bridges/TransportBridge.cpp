#include "bridges/TransportBridge.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void TransportBridge::SetupColor(const pw::Material& /*mat*/, int id) {
    for (auto& renderer : meshColor)
        if (renderer) renderer->gameObject()->SetActive(false);
    if (id >= 0 && id < int(meshColor.size()) && meshColor[size_t(id)])
        meshColor[size_t(id)]->gameObject()->SetActive(true);
}
