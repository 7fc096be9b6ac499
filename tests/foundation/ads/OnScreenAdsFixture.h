#pragma once
// The ad-layer test world for banners, MRECs and native overlays: the device clock, which those ads
// read in whole seconds, moves with the frames; owners stand for the placement controllers' objects.

#include "AdsFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <cmath>
#include <functional>
#include <string>

template <typename Base> class OnScreenAds : public Base {
protected:
    static constexpr double StartUnixSeconds = 1'700'000'000.0;

    void SetUp() override {
        Base::SetUp();
        this->wallClock().SetNowUnixSeconds(StartUnixSeconds);
    }

    // Seconds on the device clock since the test began.
    double DeviceSeconds() { return this->wallClock().NowUnixSeconds() - StartUnixSeconds; }

    // Frames of `dt` for `seconds`, the device clock moving with them, each after the networks' threads
    // and the other stand-ins finished their work.
    void Elapse(double seconds, float dt = 0.25f) { Run(seconds, dt, true); }
    // The same frames while the device clock stands still.
    void FramesFor(double seconds, float dt = 0.25f) { Run(seconds, dt, false); }
    // Moves the device clock to `seconds` after the start, with frames.
    void ElapseUntil(double seconds, float dt = 0.25f) { Elapse(seconds - DeviceSeconds(), dt); }

    // Elapses frames until the predicate holds; false when it still fails after `maxSeconds`.
    bool ElapseUntilHolds(const std::function<bool()>& predicate, double maxSeconds = 5.0, float dt = 0.25f) {
        for (double waited = 0.0; waited < maxSeconds; waited += dt) {
            if (predicate()) return true;
            Elapse(dt, dt);
        }
        return predicate();
    }

    engine::SceneObject* Owner(const std::string& name) { return this->world().CreateObject(name); }

private:
    void Run(double seconds, float dt, bool moveDeviceClock) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            this->WaitForAdNetworks();
            this->WaitForStandIns();
            if (moveDeviceClock) this->wallClock().Advance(dt);
            this->StepFrames(1, dt);
        }
        this->WaitForAdNetworks();
        this->WaitForStandIns();
    }
};

using OnScreenAdsFixture = OnScreenAds<AdsFixture>;
