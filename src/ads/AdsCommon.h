#pragma once
// What the ad facade shares with the adapters that serve it: the two pacing timers they restart,
// the app-open switch, the platform whose ad units they pick, and the level their reports carry.
// The facade is the one instance (it registers itself here too), so an adapter reaches these
// without knowing the facade.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AdsCommon : public pw::Component {
public:
    // The facade's instance, registered with it.
    static inline pw::Ref<AdsCommon> instance;

    bool isIOS = false;
    float timeSinceLastAd = 0;          // seconds since the last full-screen ad
    float timeSinceLastAdBanner = 100;  // seconds since the last banner load; lets the first one through
    bool appOpenMayShow = true;         // app-open ads may show
    // The 0-based level index for the ad reports. The loading scene sets the level the next
    // match plays; each match controller then sets its own.
    std::function<int()> levelIndex;

    // The level index of the registered instance (see levelIndex); 0 while none is set.
    static int CurrentLevelIndex();
};
