#pragma once
// Base of every racer: its id (0 is the player, computer racers 1, 2, 3...) and the index of
// the island it belongs to in the course.
#include "platform/core/Component.h"

class CharacterBase : public pw::Component {
public:
    int idCharacter = 0;
    int curStage = 0;
};
