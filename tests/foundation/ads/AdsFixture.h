/*
 * Prepares, for each ad test, a world in which three simulated ad networks can be scripted and
 * time moves only when the test asks. SetUp layers the networks, the settings and the dispatcher
 * on the foundation world, and TearDown removes them in the opposite order. Tests then adjust
 * single ad units through the scenario helpers, add a facade to the root object and advance with
 * Frames, Seconds or FramesUntil. The networks are process-wide singletons, so what one test sets
 * would reach the next without the resets.
 */
#pragma once
// A test world for the ad layer: the foundation's root with its dispatcher, settings naming every
// network (Max first), and the three ad networks' stand-ins fresh for each test, notifying on the main
// thread unless a test says otherwise. Frames() lets the networks' threads finish before each frame.

#include "foundation/FoundationServicesFixture.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/secondnetwork/SecondNetworkSdk.h"
#include "sdk/thirdnetwork/ThirdNetworkSdk.h"

#include <string>

// Derived fixtures build on this order: they call this SetUp first and then change scenarios or
// start further services, as the analytics fixture does.
class AdsFixture : public FoundationServicesFixture {
protected:
    // Unit ids of the settings below.
    static constexpr const char* MaxInter = "max-inter";
    static constexpr const char* MaxRewarded = "max-rewarded";
    static constexpr const char* MaxAoa = "max-aoa";
    static constexpr const char* MaxBanner = "max-banner";
    static constexpr const char* MaxMrec = "max-mrec";
    static constexpr const char* AdmobInter = "admob-inter";
    static constexpr const char* AdmobRewarded = "admob-rewarded";
    static constexpr const char* AdmobAoa = "admob-aoa";
    static constexpr const char* YandexAoa = "yandex-aoa";

    // The raw string cannot take in the constants above, so the ids are written out twice and must
    // be changed together; otherwise a scenario would be stored under an id that no adapter loads.
    // A test needing other settings calls UseSettings again before it creates its facade.
    static std::string DefaultSettings() {
        return R"({
          "_appOpen": {"android": [{"adPlatform": "Max"}, {"adPlatform": "Admob"}, {"adPlatform": "Yandex"}]},
          "_interstitial": {"android": [{"adPlatform": "Max", "priorityConfig": {"waitingSeconds": 5}},
                                        {"adPlatform": "Admob"}]},
          "_rewarded": {"android": [{"adPlatform": "Max", "priorityConfig": {"waitingSeconds": 5}},
                                    {"adPlatform": "Admob"}]},
          "_banner": {"android": [{"adPlatform": "Max"}, {"adPlatform": "Admob"}]},
          "_mrec": {"android": [{"adPlatform": "Max"}, {"adPlatform": "Admob"}]},
          "_max": {"sdkKey": "test-sdk-key",
                   "android": {"aoa": "max-aoa", "banner": "max-banner", "mrec": "max-mrec",
                               "interstitial": "max-inter", "rewarded": "max-rewarded"}},
          "_admob": {"android": {"appId": "admob-app", "aoa": "admob-aoa", "banner": "admob-banner",
                                 "mrec": "admob-mrec", "interstitial": "admob-inter",
                                 "rewarded": "admob-rewarded", "nativeOverlay": "admob-native"}},
          "_yandex": {"adnroid": {"aoa": "yandex-aoa"}},
          "_adjust": {"android": {"appToken": "test-token",
                                  "eventTokens": {"inter_show_success": "tok-is", "rewarded_show_success": "tok-rs",
                                                  "aoa_show_success": "tok-as", "inter_click": "tok-ic",
                                                  "will_show_interstitial": "tok-wi", "banner_show_success": ""}}},
          "_isGuardianEnabled": true
        })";
    }

    // The base comes first because it creates the world on which AddDispatcher places the root
    // object. Facades are added to that root later.
    void SetUp() override {
        FoundationServicesFixture::SetUp();
        ResetAdNetworks();
        UseSettings(DefaultSettings());
        AddDispatcher();
        // Main-thread callbacks everywhere by default, so most tests run on one thread.
        sdk::SecondNetworkScenario second;
        // Setting a scenario replaces the network's whole scenario. SecondNetworkUnit starts from
        // the current one and so keeps this choice, while a test that sets a fresh scenario must
        // choose the thread again.
        second.callbackThread = sdk::CallbackThread::Main;
        sdk::SecondNetworkSdk::Get().SetScenario(second);
    }
    void TearDown() override {
        // The networks first: nothing still running on their threads may reach the world.
        ResetAdNetworks();
        // Destroys the world and resets the remaining services, by which time the networks have
        // been reset.
        FoundationServicesFixture::TearDown();
    }
    // Runs at both ends of a test: before it, to drop what an earlier test may have left, and
    // after it, to end work still in progress.
    static void ResetAdNetworks() {
        sdk::MediationSdk::Get().Reset();
        sdk::SecondNetworkSdk::Get().Reset();
        sdk::ThirdNetworkSdk::Get().Reset();
        sdk::AdScreen::Reset();
    }

    // A fatal assertion needs a void function and leaves only that function, so a wait that fails
    // marks the test as failed while the caller goes on.
    static void WaitForAdNetworks() {
        ASSERT_TRUE(sdk::MediationSdk::Get().Delivery().WaitIdle());
        ASSERT_TRUE(sdk::SecondNetworkSdk::Get().Delivery().WaitIdle());
        ASSERT_TRUE(sdk::ThirdNetworkSdk::Get().Delivery().WaitIdle());
    }
    // Frames of 1/60 s, each after the networks' threads and the other stand-ins finished their work.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            WaitForAdNetworks();
            // Steps a single frame per round rather than all at once, so the ad networks are
            // waited for before each frame; SettledFrames itself waits only for the other
            // services.
            SettledFrames(1);
        }
        // The last frame may have asked a network for something. Waiting once more means the
        // test's next check does not race with that work, though a callback that is handed to the
        // main thread may still need another frame.
        WaitForAdNetworks();
    }
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and becomes 20, where plain
    // truncation would give 19.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Checks before each frame, so a condition that already holds costs no time, and once more
    // after the last. The default of 600 frames is 10 s of game time.
    bool FramesUntil(const std::function<bool()>& predicate, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            Frames(1);
        }
        return predicate();
    }

    // Scenario helpers: the unit's settings, applied at once.
    static void MediationUnit(const std::string& unitId, const sdk::MediationUnitScenario& unit) {
        // Reads, changes and writes back the whole scenario, so other units and network-wide
        // choices survive. The unit itself is replaced entirely: a field not set in the argument
        // returns to its default.
        sdk::MediationScenario scenario = sdk::MediationSdk::Get().Scenario();
        scenario.units[unitId] = unit;
        sdk::MediationSdk::Get().SetScenario(scenario);
    }
    static void SecondNetworkUnit(const std::string& unitId, const sdk::SecondNetworkUnitScenario& unit) {
        sdk::SecondNetworkScenario scenario = sdk::SecondNetworkSdk::Get().Scenario();
        scenario.units[unitId] = unit;
        sdk::SecondNetworkSdk::Get().SetScenario(scenario);
    }
    static void ThirdNetworkUnit(const std::string& unitId, const sdk::ThirdNetworkUnitScenario& unit) {
        sdk::ThirdNetworkScenario scenario = sdk::ThirdNetworkSdk::Get().Scenario();
        scenario.units[unitId] = unit;
        sdk::ThirdNetworkSdk::Get().SetScenario(scenario);
    }
    // Only the fill is turned off; a load of such a unit fails and the facade has to turn to
    // another network.
    static sdk::MediationUnitScenario NoFillMediation() {
        sdk::MediationUnitScenario unit;
        unit.fill = false;
        return unit;
    }
    static sdk::SecondNetworkUnitScenario NoFillSecond() {
        sdk::SecondNetworkUnitScenario unit;
        unit.fill = false;
        return unit;
    }
    static sdk::ThirdNetworkUnitScenario NoFillThird() {
        sdk::ThirdNetworkUnitScenario unit;
        unit.fill = false;
        return unit;
    }
};
