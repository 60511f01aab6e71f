#pragma once
// A test world for the ad adapters: fake services, a live analytics gateway, and a bridge
// standing in for the ad orchestration whose pacing values the test sets.
#include <gtest/gtest.h>

#include "ads/AdEvents.h"
#include "analytics/FirebaseManager.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace pwtest {

struct TestAdsBridge : IAdsEvents {
    bool ios = false, aoaIsShow = true, noAds = false, mkt = false, useMrec = false;
    float timeWatch = 100, capping = 25;
    int level = 2;
    int interResets = 0, bannerResets = 0;

    bool isIOS() const override { return ios; }
    bool AOA_IsShow() const override { return aoaIsShow; }
    float timeWatchAdsLastest() const override { return timeWatch; }
    void ResetTimeWatchAds() override { interResets++, timeWatch = 0; }
    void ResetTimeWatchAdsBanner() override { bannerResets++; }
    bool isNoAds() const override { return noAds; }
    bool isMkt() const override { return mkt; }
    bool isUseMrec() const override { return useMrec; }
    float timeAdsCapping() const override { return capping; }
    int levelIndex() const override { return level; }
};

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        AdEvents::Set(&ads);
        firebase = world.Create("Firebase")->AddComponent<FirebaseManager>();
        firebase->_isRemoteDone = true;
    }
    ~AdsTest() override { AdEvents::Set(nullptr); }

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
    TestAdsBridge ads;
    FirebaseManager* firebase = nullptr;
};

}  // namespace pwtest
