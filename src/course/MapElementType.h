#pragma once
// Kinds of layout entry: an island, a bridge group, or the end island (any other value too).
enum class MapElementType : int { Island = 0, Bridge = 1, EndGame = 2 };
