#pragma once
// A test with its own in-memory preference store installed and fresh remote values, both put
// back when the test (and everything its fixture built) is gone.
#include <gtest/gtest.h>

#include "analytics/RemoteValues.h"
#include "engine/store/PreferenceStore.h"

namespace pwtest {

class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() : previous_(pw::PreferenceStore::Current()) {
        pw::PreferenceStore::SetCurrent(&store);
        RemoteValues::ResetKey();
    }
    ~StoreFixture() override {
        RemoteValues::ResetKey();
        pw::PreferenceStore::SetCurrent(previous_);
    }

    pw::PreferenceStore store;

private:
    pw::PreferenceStore* previous_;
};

}  // namespace pwtest
