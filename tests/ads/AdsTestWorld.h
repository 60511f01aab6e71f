#pragma once
// A test world for the ad adapters: a store and fresh remote values, fake services, a live
// analytics gateway, and the ad orchestration (AdsManager, AdsStartup) whose pacing values and
// flags the test sets. The ad configuration's own start-up is left out: it would drive the
// adapters itself.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsStartup.h"
#include "analytics/AnalyticsManager.h"
#include "support/FakeServices.h"
#include "support/StoreFixture.h"
#include "support/TestWorld.h"

namespace pwtest {

class AdsTest : public StoreFixture {
protected:
    AdsTest() {
        firebase = world.Create("Firebase")->AddComponent<AnalyticsManager>();
        firebase->isRemoteDone = true;
        ads = world.Create("Ads")->AddComponent<AdsManager>();
        ads->timeSinceLastAd = 100;  // past any capping
        ads->levelIndex = [] { return 2; };
        sdk = world.Create("AdsSDK")->AddComponent<AdsStartup>();
        sdk->SetEnabled(false);  // flags only
    }
    template <class T>
    T* Make(const char* name) {
        T* t = world.Create(name)->AddComponent<T>();
        world.Step();  // Start
        return t;
    }

    // Steps in small frames until count() grows, and returns the game seconds that took
    // (or a negative value after `limit` seconds).
    template <class Fn>
    double SecondsUntilGrows(Fn count, double limit, double frame = 0.05) {
        const int before = count();
        double waited = 0;
        while (waited < limit) {
            world.Step(1, frame);
            waited += frame;
            if (count() > before) return waited;
        }
        return -1;
    }

    FakeServices fakes;
    TestWorld world;
    AnalyticsManager* firebase = nullptr;
    AdsManager* ads = nullptr;
    AdsStartup* sdk = nullptr;
};

}  // namespace pwtest
