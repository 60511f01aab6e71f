#pragma once
// The preference changes of one frame, in the order they were made. Cleared batches keep
// their entries' storage, so a recycled batch records a frame's writes without allocating.
#include "platform/store/PreferenceValue.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace pw {

class PreferenceBatch {
public:
    enum class Op { Set, Delete, DeleteAll };

    struct Change {
        Op op = Op::Set;
        std::string key;
        PreferenceValue value;
    };

    void Set(std::string_view key, const PreferenceValue& value);
    void Delete(std::string_view key);
    void DeleteAll();
    void Clear() { used_ = 0; }

    bool Empty() const { return used_ == 0; }
    std::span<const Change> Changes() const { return {changes_.data(), used_}; }

private:
    Change& Next();

    std::vector<Change> changes_;
    std::size_t used_ = 0;
};

}  // namespace pw
