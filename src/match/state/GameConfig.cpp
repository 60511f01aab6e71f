/*
 * Keeps the scene's animal switch in step with the remote values, checked on waking and on each
 * update, and picks island templates by kind.
 */
#include "match/state/GameConfig.h"

#include "analytics/RemoteValues.h"

void GameConfig::Awake() {
    SingletonComponent::Awake();
    ApplyRemoteValues();
}

// The remote values may land after the scene started; they overwrite the scene's switch then.
void GameConfig::Update() { ApplyRemoteValues(); }

void GameConfig::ApplyRemoteValues() {
    const RemoteValues& remote = RemoteValues::Current();
    // remoteSeen_ starts at 0, so the scene's own switch stands until the applied count moves;
    // after that each new count overwrites it once.
    if (remote.appliedCount == remoteSeen_) return;
    remoteSeen_ = remote.appliedCount;
    enableAnimalMode = remote.enableAnimalMode;
}

const pw::Template* GameConfig::GetIslandObject(IslandType type) const {
    size_t i = 0;
    switch (type) {
        case IslandType::Squid_doll_1:
            i = 5;
            break;
        case IslandType::Squid_doll_2:
            i = 6;
            break;
        case IslandType::Squid_sol_1:
            i = 7;
            break;
        case IslandType::Squid_sol_2:
            i = 8;
            break;
        case IslandType::Squid_sol_3:
            i = 9;
            break;
        default:
            i = 0;
            break;
    }
    // A short list gives null rather than a read past its end: with six templates, Squid_doll_1
    // (5) is found and Squid_doll_2 (6) is not.
    return i < objIsland.size() ? objIsland[i] : nullptr;
}
