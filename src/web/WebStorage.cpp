/*
 * Forwards a sync request to the page's script, if it offers one.
 */
#include "web/WebStorage.h"

#include <emscripten.h>

namespace pw {

void WebStorage::RequestSync() {
    EM_ASM({
        if (Module.pwRequestSync) Module.pwRequestSync();
    });
}

}  // namespace pw
