#pragma once
// The match's world dressing: the sky and sea of the level, the match camera rig that follows
// the player at a fixed tilt and fits the screen's shape, and the skin preview that the shop
// and the skin offer show (its own camera, stage and model, drawn on the preview layer only).
namespace pw {
class Camera;
class GameObject;
class Runtime;
class Transform;
}  // namespace pw
class Cinemacine;
class SkyTerrain;

namespace content {

// The skies a level draws from, and the sea they dress.
SkyTerrain* BuildSky(pw::Runtime& rt, pw::GameObject* water);
// The rig stands on the target and follows it; the camera looks down the course from behind
// (kCameraHeight, kCameraBack, kCameraPitch of MainScene.h).
pw::Camera* BuildCameraRig(pw::Runtime& rt, pw::Transform* target);
// Hidden until a panel asks for a skin.
Cinemacine* BuildSkinPreview(pw::Runtime& rt);

}  // namespace content
