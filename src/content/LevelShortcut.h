#pragma once
// A developer's start at a chosen level: loads the progress record, as the loading screen does,
// skips the loading screen and leaves the loading scene for "Main" at its first frame, once the
// app-wide managers are up.
#include "core/DataManager.h"
#include "core/Require.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "screens/CanvasManager.h"
#include "screens/PanelLoading.h"

namespace content {

class LevelShortcut : public pw::Component {
public:
    void Start() override {
        if (DataManager* data = Require<DataManager>(); data && !data->isLoaded()) data->LoadData();
        // The loading screen is skipped: hidden, its steps stop, and the home panel takes over.
        if (PanelLoading* loading = PanelLoading::instance.Get()) loading->gameObject()->SetActive(false);
        if (CanvasManager* canvas = Require<CanvasManager>()) canvas->ShowPanel(PanelKind::Home);
        if (pw::Runtime* rt = pw::Runtime::Current()) rt->LoadScene("Main");
    }
};

}  // namespace content
