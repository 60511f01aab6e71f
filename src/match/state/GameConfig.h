#pragma once
// The game scene's configuration: the island templates of the course builder, the animal
// catalogue and the animal switch (overwritten by the remote setting "enable_animal").
#include <cstdint>
#include <vector>

#include "core/SingletonComponent.h"
#include "match/state/AnimalRegister.h"
#include "match/state/IslandType.h"

namespace pw {
struct Template;
}

class GameConfig : public SingletonComponent<GameConfig> {
public:
    // 0 the plain starting island, 1 to 4 normal islands, 5 to 9 the doll and soldier islands.
    std::vector<const pw::Template*> objIsland;
    AnimalRegister animalRegister;
    bool enableAnimalMode = true;

    void Awake() override;
    void Update() override;
    // objIsland[5..9] for the doll and soldier kinds, objIsland[0] for the rest; null when absent.
    const pw::Template* GetIslandObject(IslandType type) const;

private:
    void ApplyRemoteValues();
    uint64_t remoteSeen_ = 0;
};
