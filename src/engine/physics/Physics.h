#pragma once
// The physics queries and settings of the running world, for scene code: ray casts, sphere
// overlaps, gravity and the layer collision matrix.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/RaycastHit.h"

namespace pw {

class Collider;

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers);
    static void OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out);

    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace pw
