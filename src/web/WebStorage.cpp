/*
 * Calls into the page's script, where a missing Module member means no-op or false.
 */
#include "web/WebStorage.h"

#include <emscripten.h>

namespace pw {

void WebStorage::RequestSync() {
    EM_ASM({
        if (Module.pwRequestSync) Module.pwRequestSync();
    });
}

bool WebStorage::HeldElsewhere() {
    return EM_ASM_INT({ return Module.pwSaveElsewhere ? 1 : 0; }) != 0;
}

}  // namespace pw
