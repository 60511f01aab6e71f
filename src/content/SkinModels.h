#pragma once
// The eight character models a racer can wear ("Skin_0" ... "Skin_7"), each built from
// primitives on the same rig of named bones and driven by one animator whose states answer
// every "stage" value racers write, with three "slide_stage" styles of the moving clips.
#include <memory>
#include <string>

namespace pw {
class AnimatorController;
class Runtime;
}  // namespace pw

namespace content {

constexpr int kSkinCount = 8;
// Object names inside every model: the body renderer computer racers recolour, the head point
// emoji bubbles follow, and the two booster flames.
constexpr const char* kBodyMesh = "BodyMesh";
constexpr const char* kHeadPoint = "HeadPoint";

// "Skin_0" ... "Skin_7".
std::string SkinName(int id);
// The name of the skin's picture in the shop and the offer: "skin:Skin_0" ...
std::string SkinIcon(int id);
// Skin 0 penguin, 1 snowman, 2 fox, 3 bear, 4 elf, 5 robot, 6 yeti, 7 reindeer.
std::string SkinTitle(int id);
void RegisterSkinModels(pw::Runtime& rt);
// The animator of a model of that skin (each skin moves in its own manner).
std::shared_ptr<const pw::AnimatorController> SkinAnimator(int id);

}  // namespace content
