#pragma once
// The panels a developer can open at start (--open-panel). Plain names only, so the command
// line needs none of the panel code.
#include <string>
#include <string_view>

class PanelNames {
public:
    // "loading", "home", "shop", "setting", "rate", "network" or "adsblock".
    static bool IsKnown(std::string_view name);
    // Every name, comma-separated, for messages.
    static std::string List();
};
