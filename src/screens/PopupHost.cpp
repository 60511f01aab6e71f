/*
 * Finds the popup host, creating it from its app resource on first use, and makes the persistent
 * copies of such resources.
 */
#include "screens/PopupHost.h"

#include <string>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRegistry.h"

namespace PopupSystem {

PopupHost* PopupHost::Find() {
    if (!host_) InstantiateResource(kResourceName);  // the host registers itself as it wakes
    return host_.Get();
}

pw::GameObject* PopupHost::InstantiateResource(std::string_view name) {
    pw::Runtime* rt = pw::Runtime::Current();
    // A missing template is logged and gives null, so callers must check the result.
    if (!rt || !rt->templates().Has(name)) {
        pw::Log::Error("[popup] the app resource '" + std::string(name) + "' is missing; register its template");
        return nullptr;
    }
    pw::GameObject* go = rt->templates().Instantiate(name);
    if (!go) return nullptr;
    go->name = "[" + std::string(name) + "]";
    // Keeps the copy alive when another scene is loaded.
    rt->DontDestroyOnLoad(go);
    return go;
}

}  // namespace PopupSystem
