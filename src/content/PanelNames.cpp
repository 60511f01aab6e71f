/*
 * Checks names by exact, case-sensitive match against one table, which also supplies the printed
 * list, so the two cannot disagree.
 */
#include "content/PanelNames.h"

namespace {
constexpr const char* kNames[] = {"loading", "home", "shop", "setting", "rate", "network", "adsblock"};
}  // namespace

std::string PanelNames::List() {
    std::string list;
    for (const char* known : kNames) list += (list.empty() ? "" : ", ") + std::string(known);
    return list;
}

bool PanelNames::IsKnown(std::string_view name) {
    for (const char* known : kNames)
        if (name == known) return true;
    return false;
}
