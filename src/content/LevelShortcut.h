#pragma once
// A developer's start at a chosen level: loads the progress record, as the loading screen does,
// and leaves the loading scene for "Main" at its first frame, once the app-wide managers are up.
#include "core/DataManager.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace content {

class LevelShortcut : public pw::Component {
public:
    void Start() override {
        if (DataManager::ins && !DataManager::ins->isLoaded()) DataManager::ins->LoadData();
        if (pw::Runtime* rt = pw::Runtime::Current()) rt->LoadScene("Main");
    }
};

}  // namespace content
