#pragma once
// Draws a mesh with a material at its object's transform.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pw {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> m, Material mat) : mesh(std::move(m)), material(mat) {}

    std::shared_ptr<const Mesh> mesh;
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pw
