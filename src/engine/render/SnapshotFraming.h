#pragma once
// Where a snapshot's camera stands and what it sees: the mesh renderers of the subject, and a
// view with an off-centre perspective that puts the subject's bounds in the middle of the
// frame, as large as the margin allows, whatever its size and shape.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/SnapshotRequest.h"

namespace pw {

class MeshRenderer;

struct SnapshotFrame {
    glm::mat4 view{1.0f}, projection{1.0f};
    Vec3 eye;
    bool empty = true;  // nothing to draw
};

class SnapshotFraming {
public:
    // The enabled renderers with a mesh under `subject` (itself included), skipping inactive
    // children; the subject's own active flag and its parents' do not count. Refills `out`.
    static void Collect(const GameObject& subject, std::vector<const MeshRenderer*>& out);
    // The camera for the request's view over those renderers' bounds.
    static SnapshotFrame Fit(const SnapshotRequest& request, const std::vector<const MeshRenderer*>& renderers);
};

}  // namespace pw
