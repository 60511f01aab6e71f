#pragma once
// What the course, the bridges, the racers and the hazards read and ask of the match while it
// runs: the match flags, the level, the racers, the effect templates, the animal catalogue's
// draws and the racer numbers. The match controller is one (it derives from this) and fills in
// what only it can do: the end of the match and the value of a spawned coin.
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "match/state/AnimalInfo.h"
#include "match/state/HumanName.h"

namespace pw {
class GameObject;
struct Template;
}  // namespace pw
class CharacterBase;
class PlayerController;

class MatchState : public pw::Component {
public:
    static inline pw::Ref<MatchState> instance;

    const pw::Template* fx_firework = nullptr;
    const pw::Template* fx_SnowBreak = nullptr;
    const pw::Template* fx_Smoke = nullptr;
    const pw::Template* objCoin = nullptr;
    bool isGamePlaying = false;
    HumanName humanName;
    pw::Ref<PlayerController> player;
    std::vector<pw::Ref<CharacterBase>> listAllPlayer;
    int level = 0;
    int idChar = 1;
    bool isSetupDone = false;
    float timeplay = 0;

    void Awake() override;
    void OnDestroy() override;

    int GetIdChar() { return idChar++; }
    // The island the player is on; empty without a player. The match controller knows the
    // player's kind.
    virtual std::optional<int> PlayerStage() const;
    // The player has reached the end and runs its finish; false without a player.
    virtual bool PlayerAtEnd() const;
    // A racer reached the end (id 0 the player): the match controller ends the match.
    virtual void SetEndGame(int id, CharacterBase* character);
    // The player's finish run ends the match with its reward: the controller pays the coins first.
    virtual void SetEndGame(int id, CharacterBase* character, int coinsWon);

    const AnimalInfo* GetAnimal(AnimalName name) const;
    const AnimalInfo* GetAnimalNormal() const { return RandomAnimalOf(AnimalType::Normal); }
    const AnimalInfo* GetAnimalBoss() const { return RandomAnimalOf(AnimalType::Boss); }
    const AnimalInfo* GetRainbowBoss() const { return RandomAnimalOf(AnimalType::RainbowBoss); }

    void SpawnCoin(int numCoin, pw::Vec3 pos);
    void SpawnSmoke(pw::Vec3 pos, pw::Vec3 scale, float timeAlive);

protected:
    // Gives a coin just spawned its value; the match controller knows the coin's kind.
    virtual void SetupCoin(pw::GameObject& coin, int value);

private:
    // A uniformly drawn catalogue entry of that type; null when there is none.
    const AnimalInfo* RandomAnimalOf(AnimalType type) const;
};
