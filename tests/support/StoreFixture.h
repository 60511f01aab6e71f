#pragma once
// A test with its own in-memory preference store installed and fresh remote values, both put
// back when the test (and everything its fixture built) is gone.
#include <gtest/gtest.h>

#include "analytics/RemoteValues.h"
#include "platform/store/PreferenceStore.h"

namespace pwtest {

class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() : previous_(pw::PreferenceStore::Instance()) {
        pw::PreferenceStore::SetInstance(&store);
        RemoteValues::ResetKey();
    }
    ~StoreFixture() override {
        RemoteValues::ResetKey();
        pw::PreferenceStore::SetInstance(previous_);
    }

    pw::PreferenceStore store;

private:
    pw::PreferenceStore* previous_;
};

}  // namespace pwtest
