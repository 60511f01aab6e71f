#pragma once
// Shared checks of the doll stage: whether the stage's island is the player's, and whether the
// player has moved past it.
class DollStage {
public:
    DollStage() = delete;
    static bool PlayerOn(int islandIndex);
    static bool PlayerPast(int islandIndex);
};
