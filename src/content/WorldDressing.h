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
class CameraDirector;
class SkyTerrain;

namespace content {

// Where the match camera sits relative to its rig, and its downward pitch.
constexpr float kCameraHeight = 22, kCameraBack = 15, kCameraPitch = 45, kCameraFov = 60;

// The skies a level draws from, and the sea they dress.
SkyTerrain* BuildSky(pw::Runtime& rt, pw::GameObject* water);
// The rig stands on the target and follows it; the camera looks down the course from behind
// (kCameraHeight, kCameraBack, kCameraPitch above).
pw::Camera* BuildCameraRig(pw::Runtime& rt, pw::Transform* target);
// Hidden until a panel asks for a skin.
CameraDirector* BuildSkinPreview(pw::Runtime& rt);

}  // namespace content
