#pragma once
// Keeps the emoji catalogue's master switch on the remote setting, so a value that arrives
// after the game scene was built still applies.
#include "engine/core/Component.h"

namespace content {

class EmojiSwitch : public pw::Component {
public:
    void Update() override;
};

}  // namespace content
