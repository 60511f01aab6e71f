/*
 * Records changes in order into reusable slots: used_ counts the live entries, and the slots past
 * it keep their strings' storage.
 */
#include "platform/store/PreferenceBatch.h"

namespace pw {

// The reference holds only until the next call, which may grow the vector.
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

// The slot's value is left from earlier use and means nothing for a Delete.
void PreferenceBatch::Delete(std::string_view key) {
    Change& change = Next();
    change.op = Op::Delete;
    change.key.assign(key);
}

void PreferenceBatch::DeleteAll() {
    // Everything recorded before a DeleteAll is wiped by it anyway.
    used_ = 0;
    Next().op = Op::DeleteAll;
}

}  // namespace pw
