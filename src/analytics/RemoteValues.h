#pragma once
// The values the remote settings set, kept in one place until (and for) the classes that use
// them: the ad pacing and look switches, the animal switch, the rating threshold and the emoji
// switch. Readers read the fields at the moment they need them, so late fetches still apply.
// The names the service knows them by are in RemoteKeys.
#include <cstdint>

#include "core/Singleton.h"

class RemoteValues : public Singleton<RemoteValues> {
public:
    float timeAdsCapping = 25;         // "inter_time": least seconds between interstitials
    float timeAdsCappingBanner = 25;   // "collapse_time": least seconds between banner loads
    bool isCheckInternet = true;       // "isCheckInternet": the no-connection panel is watched
    bool isNoel = false;               // "isNoel": holiday island decoration
    bool isUseMrec = false;            // "isUseMrec": the medium rectangle may be shown
    bool enableAnimalMode = true;      // "enable_animal": islands may spawn animal bosses
    int RateInLevel = 2;               // "LEVEL_SHOW_RATE": level number that opens the rating prompt
    bool isUseEmoji = false;           // switched on with the remote defaults at set-up

    // Counts every time fetched values were applied, so a reader that copies a value can tell
    // it is stale.
    uint64_t appliedCount = 0;
};
