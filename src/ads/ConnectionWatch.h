#pragma once
// Keeps a no-connection panel on screen while the device cannot reach any network, once the
// remote settings have said the check is wanted. It stands back while the game's own notice
// is up, so the player never meets two.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pw {
class Transform;
}

class ConnectionWatch : public pw::Component {
public:
    static constexpr float kCheckInterval = 1.0f;

    pw::Ref<pw::GameObject> objPanel;
    // True while the game's own no-network notice (with its button) is on screen; set by the
    // scene that builds both. Left empty: there is no other notice.
    std::function<bool()> otherNoticeUp;

    // The component on its own top canvas with an inactive full-screen no-connection panel.
    static ConnectionWatch* Create(int sortingOrder);

    void Start() override;

    pw::Sequence WatchSequence();
};
