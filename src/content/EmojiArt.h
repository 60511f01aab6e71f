#pragma once
// The emoji bubbles racers show (happy and sad faces in speech bubbles, drawn by the UI
// renderer) and the catalogue object of the game scene that lists them.
namespace pw {
class Runtime;
}
class Emoji;

namespace content {

constexpr int kEmojiVariants = 2;  // bubbles per mood

void RegisterEmojiArt(pw::Runtime& rt);
// The catalogue of the game scene, switched on as the remote settings say.
Emoji* BuildEmojiCatalogue(pw::Runtime& rt);

}  // namespace content
