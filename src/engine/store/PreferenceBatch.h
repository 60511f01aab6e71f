#pragma once
// The preference changes of one frame, in the order they were made. Cleared batches keep
// their entries' storage, so a recycled batch records a frame's writes without allocating.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/PreferenceValue.h"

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
    void Clear();
    // Folds a later frame's changes in, keeping the latest change of each key after at most one
    // leading DeleteAll: applying the result ends in the same state as applying both in turn,
    // and the batch grows only with the number of keys.
    void MergeFrom(const PreferenceBatch& later);

    bool Empty() const { return used_ == 0; }
    std::span<const Change> Changes() const { return {changes_.data(), used_}; }

private:
    Change& Next();
    void Merge(const Change& change);
    void BuildIndex();

    std::vector<Change> changes_;
    std::size_t used_ = 0;
    std::unordered_map<std::string, std::size_t> index_;  // key -> its change, once merged into
    bool indexed_ = false;
};

}  // namespace pw
