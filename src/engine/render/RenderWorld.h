#pragma once
// What the renderer reads each frame: the render settings, every enabled render component
// (they join in OnEnable and leave in OnDisable), so drawing never searches the scene, and the
// snapshots asked for as render textures.
#include <algorithm>
#include <vector>

#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTextures.h"

namespace pw {

class MeshRenderer;
class Camera;
class Light;
class TrailRenderer;
class ParticleEffect;
class WaterSurface;

template <class T>
class RenderList {
public:
    // Room for what a match switches on and off as it plays (pooled effects), so that allocates nothing.
    RenderList() { items_.reserve(256); }
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
};

class RenderWorld {
public:
    static RenderWorld& Current();

    RenderSettings settings;
    // False when no renderer draws at all (a headless run, set by the app): work whose only use
    // is the picture (particles, trails, bone poses) is skipped. Nothing the game reads depends on it.
    bool drawn = true;
    RenderList<MeshRenderer> meshRenderers;
    RenderList<Camera> cameras;
    RenderList<Light> lights;
    RenderList<TrailRenderer> trails;
    RenderList<ParticleEffect> particles;
    RenderList<WaterSurface> water;
    // Snapshots the front-end draws into textures, for the UI to show.
    RenderTextures textures;
};

}  // namespace pw
