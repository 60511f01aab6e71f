#pragma once
// The skins the player's racer can wear, stored by their integer value.
enum class PlayerSkin : int { Skin_0 = 0, Skin_1, Skin_2, Skin_3, Skin_4, Skin_5, Skin_6, Skin_7 };
