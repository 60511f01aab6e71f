#pragma once
// What a snapshot draws into a render texture: one object with everything under it, seen by a
// small camera that frames it, lit by a soft key light, over a plain (possibly transparent)
// background. Angles are the Euler angles of a transform in the subject's own space, so the
// picture follows the subject's orientation.
#include "engine/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"

namespace pw {

struct SnapshotRequest {
    // Drawn whether or not it is active itself: a subject kept inactive stays out of every
    // camera's view and costs nothing per frame. Its children's own active flags still count.
    Ref<GameObject> subject;
    int width = 256, height = 256;  // pixels

    // The camera's rotation; it stands back along its view until the subject fills the frame.
    Vec3 viewEuler{10, 180, 0};  // from in front (+z side), a little above
    float fieldOfView = 22;      // degrees across the tighter side; narrow keeps proportions flat
    float margin = 0.06f;        // share of the frame left clear on each side of the subject

    Color background = Color::Clear();
    Vec3 lightEuler{40, 150, 0};  // the key light travels along this rotation's forward axis
    Color lightColor = Color::FromBytes(255, 250, 240);
    Color ambient = Color::FromBytes(150, 160, 180);
    float rim = 0.35f;  // strength of the soft edge light that lifts the outline off the background
};

}  // namespace pw
