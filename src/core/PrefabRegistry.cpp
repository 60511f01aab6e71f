/*
 * Indexes the record list by id on enable and answers lookups from that index, so records changed
 * later stay unseen until the next enable.
 */
#include "core/PrefabRegistry.h"

#include "engine/Log.h"

void PrefabRegistry::OnEnable() {
    byId_.clear();
    for (const Record& r : prefabs)
        if (!byId_.emplace(r.id, r.prefab).second)
            pw::Log::Error("[prefabs] id '" + r.id + "' is listed twice; the first record is used. Give every record its own id.");
}

const pw::Template* PrefabRegistry::Get(std::string_view id) const {
    auto it = byId_.find(id);
    if (it != byId_.end()) return it->second;
    pw::Log::Warning("[prefabs] no template with id '" + std::string(id) + "'");
    return nullptr;
}
