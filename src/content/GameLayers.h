#pragma once
// The game's collider tags and physics layers. Island ground is on "Ground", the player's
// bridge decks on "Bridge": together the player's ground mask. Computer racers' decks move to
// "Default", outside it, so the player only walks on its own lane's bridges.
#include <cstdint>

namespace pw {
class Runtime;
}

namespace content {

constexpr int kGroundLayer = 8;
constexpr int kBridgeLayer = 9;
constexpr int kElementLayer = 10;
constexpr int kPreviewLayer = 11;  // the skin preview, drawn by its own camera only
constexpr uint32_t kPlayerGroundMask = (1u << kGroundLayer) | (1u << kBridgeLayer);

void DefineTagsAndLayers(pw::Runtime& rt);

}  // namespace content
