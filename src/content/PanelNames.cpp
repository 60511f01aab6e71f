/*
 * Matches a name exactly, case included, against a fixed list: "shop" passes, "Shop" does not.
 */
#include "content/PanelNames.h"

namespace {
constexpr const char* kNames[] = {"loading", "home", "shop", "setting", "rate", "network", "adsblock"};
}  // namespace

bool PanelNames::IsKnown(std::string_view name) {
    for (const char* known : kNames)
        if (name == known) return true;
    return false;
}
