#pragma once
// The words of the house ads in the game's language, from its text table, for the local ad
// network: the app hands them over when it sets up its services.
#include "engine/local/HouseAdText.h"

namespace pelliwick {

// The app-open card welcomes a new player (no loading has handed over yet, so "FirstLoading" is
// not stored) and welcomes back everyone else. Without a language applied the English words stand.
pw::HouseAdText GameAdWords();

}  // namespace pelliwick
