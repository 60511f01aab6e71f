#pragma once
// What the progress record asks of the component that keeps it: the skin catalogue its skin
// questions count against, and a save after a coin change. The data manager is the one host;
// the record reaches it through this class, which sits below both.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct SkinRegister;

class PlayerDataHost : public pw::Component {
public:
    // The host that woke last, as the data manager's own single instance.
    static inline pw::Ref<PlayerDataHost> host;

    virtual const SkinRegister& Skins() const = 0;
    virtual void SaveData() = 0;
};
