/*
 * Holds a growing list of tag names and a fixed table of 32 layer names, with a few entries filled
 * in at construction. Lookups are linear searches by exact name. GetMask builds on NameToLayer to
 * turn names into the bits of a 32-bit mask.
 */
#include "engine/core/TagsAndLayers.h"

#include <algorithm>

#include "engine/Log.h"

namespace pw {

TagsAndLayers::TagsAndLayers() {
    tags_ = {"Untagged", "MainCamera"};
    layers_[0] = "Default";
    layers_[2] = "Ignore Raycast";
    layers_[5] = "UI";
}

void TagsAndLayers::DefineTag(std::string_view tag) {
    // Defining a tag twice leaves one entry.
    if (!IsTag(tag)) tags_.emplace_back(tag);
}

bool TagsAndLayers::IsTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void TagsAndLayers::DefineLayer(int index, std::string_view name) {
    if (index < 0 || index >= 32) {
        Log::Error("[physics] layer index " + std::to_string(index) + " is outside 0..31; layer not defined");
        return;
    }
    layers_[size_t(index)] = std::string(name);
}

int TagsAndLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers are skipped, and if two layers share a name the lower index wins.
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!layers_[i].empty() && layers_[i] == name) return int(i);
    Log::Error("[physics] unknown layer '" + std::string(name) + "'; define it before use");
    return -1;
}

const std::string& TagsAndLayers::LayerToName(int index) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return index >= 0 && index < 32 ? layers_[size_t(index)] : none;
}

uint32_t TagsAndLayers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    // With the initial layers, "Default" (0) and "UI" (5) give 1 | 32 = 33. The unsigned 1u keeps
    // the shift to bit 31 well defined.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

}  // namespace pw
