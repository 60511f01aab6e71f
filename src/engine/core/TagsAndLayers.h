#pragma once
// The named tags and the 32 named physics layers. Unknown names log an error.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class TagsAndLayers {
public:
    TagsAndLayers();

    void DefineTag(std::string_view tag);
    bool IsTag(std::string_view tag) const;

    // Names layer `index` (0..31). Layer 0 is "Default".
    void DefineLayer(int index, std::string_view name);
    // The layer's index, or -1 with an error logged when no layer has that name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int index) const;
    // The mask of the named layers; unknown names log an error and add nothing.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::vector<std::string> tags_;
    std::array<std::string, 32> layers_;
};

}  // namespace pw
