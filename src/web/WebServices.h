#pragma once
// The browser's service clients and store set-up, made once the settings are loaded: the web
// device and analytics clients registered in place of the desktop's, and the preference store
// committing on the frame thread, each commit copied to the page's lasting storage.
#include <memory>

#include "web/WebAnalytics.h"
#include "web/WebDevice.h"

namespace pw {

class PreferenceStore;

class WebServices {
public:
    // Call before the store opens and before any service is used.
    void Install(PreferenceStore& store);
    ~WebServices();

private:
    std::unique_ptr<WebDevice> device_;
    std::unique_ptr<WebAnalytics> analytics_;
};

}  // namespace pw
