/*
 * Records changes in a vector of which the first used_ entries are live; the rest are spare slots
 * kept for their string storage. Set, Delete and DeleteAll append, while MergeFrom uses an index
 * from key to slot so that a later change overwrites the earlier one of the same key.
 */
#include "engine/store/PreferenceBatch.h"

namespace pw {

PreferenceBatch::Change& PreferenceBatch::Next() {
    if (used_ == changes_.size()) changes_.emplace_back();
    return changes_[used_++];
}

void PreferenceBatch::Set(std::string_view key, const PreferenceValue& value) {
    Change& change = Next();
    change.op = Op::Set;
    change.key.assign(key);
    change.value.type = value.type;
    change.value.i = value.i;
    change.value.f = value.f;
    change.value.s.assign(value.s);
}

void PreferenceBatch::Delete(std::string_view key) {
    // The slot may still hold the value of an earlier use, so readers must check op before value.
    Change& change = Next();
    change.op = Op::Delete;
    change.key.assign(key);
}

void PreferenceBatch::DeleteAll() {
    // Everything recorded before a DeleteAll is wiped by it anyway.
    used_ = 0;
    index_.clear();
    Next().op = Op::DeleteAll;
}

void PreferenceBatch::Clear() {
    used_ = 0;
    if (indexed_) index_.clear();
    indexed_ = false;
}

void PreferenceBatch::MergeFrom(const PreferenceBatch& later) {
    if (!indexed_) BuildIndex();
    for (const Change& change : later.Changes()) Merge(change);
}

void PreferenceBatch::Merge(const Change& change) {
    if (change.op == Op::DeleteAll) return DeleteAll();
    // For a new key the index gets used_, which is the very slot Next hands out on the following
    // line.
    auto [it, added] = index_.try_emplace(change.key, used_);
    Change& slot = added ? Next() : changes_[it->second];
    slot.op = change.op;
    slot.key.assign(change.key);
    slot.value.type = change.value.type;
    slot.value.i = change.value.i;
    slot.value.f = change.value.f;
    slot.value.s.assign(change.value.s);
}

// Keeps the first change of each key in place, holding that key's latest change.
void PreferenceBatch::BuildIndex() {
    indexed_ = true;
    index_.clear();
    const std::size_t recorded = used_;
    used_ = 0;
    for (std::size_t i = 0; i < recorded; ++i) {
        if (changes_[i].op == Op::DeleteAll) {
            ++used_;  // only ever first: DeleteAll drops what came before it
            continue;
        }
        // Set a=1, Set b=2, Set a=3: a takes slot 0 and b slot 1, then the third change is swapped
        // into slot 0. The result is a=3, b=2 with used_ at 2. Swapping keeps the storage of the
        // displaced entries for reuse.
        auto [it, added] = index_.try_emplace(changes_[i].key, used_);
        if (added && i != used_) std::swap(changes_[used_], changes_[i]);
        if (!added) std::swap(changes_[it->second], changes_[i]);
        if (added) ++used_;
    }
}

}  // namespace pw
