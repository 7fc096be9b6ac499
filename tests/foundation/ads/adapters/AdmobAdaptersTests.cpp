/*
 * Drives the AdMob interstitial, rewarded and app-open adapters against an SDK whose ad units the
 * tests can script, and checks the ad unit lookup and the position mapping of AdmobUtil. A typical
 * test sets Remote Config, settings or a unit scenario first, makes an adapter, attaches an
 * AdapterRecorder and then loads, shows and closes. Frames, FramesUntil and Seconds carry the work
 * forward between the calls, so a check placed straight after a call tests what happens during
 * that call. The ad on screen is closed through sdk::AdScreen, not through the adapter.
 */
#include "AdapterRecorder.h"
#include "foundation/ads/AdsFixture.h"
#include "foundation/ads/adapters/admob/AdmobAppOpenAd.h"
#include "foundation/ads/adapters/admob/AdmobInterstitialAd.h"
#include "foundation/ads/adapters/admob/AdmobManager.h"
#include "foundation/ads/adapters/admob/AdmobRewardedAd.h"
#include "foundation/ads/adapters/admob/AdmobUtil.h"

using namespace RerozevavFoundation::Ads;
using Strings = std::vector<std::string>;

namespace {

// Adds to AdsFixture the steps shared by the three full-screen adapters. The helpers are templates
// that need just LoadAd, IsLoaded, AdValue, Show and Destroy from the adapter type.
class AdmobAdaptersTest : public AdsFixture {
protected:
    static sdk::SecondNetworkSdk& Sdk() { return sdk::SecondNetworkSdk::Get(); }
    // Returns one frame after IsLoaded turns true. ASSERT_TRUE leaves only this helper when the
    // load never comes, so the calling test still runs on; it also needs the helper to return
    // void.
    template <typename A> void LoadAndWait(A& adapter) {
        adapter.LoadAd();
        ASSERT_TRUE(FramesUntil([&] { return adapter.IsLoaded(); }));
        Frames(1);
    }
    // Loads `A` under the eCPM setting `key` at 40, then at 0, then at 70, with one paid impression of
    // 2,500 micros after the first load.
    template <typename A> void ExpectEachLoadToTakeTheSettingAsItIsThen(const std::string& key) {
        // Two adapter types run through this helper in one test, so the trace tells which setting
        // a failure belongs to.
        SCOPED_TRACE(key);
        auto& firebase = FirebaseManager::Instance();
        firebase.InitializeFirebaseRemoteConfig({{key, std::int64_t{40}}});
        auto adapter = std::make_shared<A>();
        LoadAndWait(*adapter);
        EXPECT_DOUBLE_EQ(adapter->AdValue(), 40.0);
        // The paid notice of 2,500 micros is 2,500 / 1,000,000 = 0.0025. The setting of 40 hides
        // it for now, but the adapter remembers it for the next step.
        adapter->Show("level_end");
        Frames(2);
        sdk::AdScreen::CloseShowingAd();
        Frames(1);

        // The setting changes before the new load, and the adapter object stays the same. A fresh
        // adapter would have no paid value to fall back on and would give 0 here.
        firebase.InitializeFirebaseRemoteConfig({{key, std::int64_t{0}}});
        adapter->Destroy();
        LoadAndWait(*adapter);
        EXPECT_DOUBLE_EQ(adapter->AdValue(), 0.0025) << "with the setting at 0 the last paid value decides";

        // A setting above zero takes over again, although the adapter still remembers 0.0025.
        firebase.InitializeFirebaseRemoteConfig({{key, std::int64_t{70}}});
        adapter->Destroy();
        LoadAndWait(*adapter);
        EXPECT_DOUBLE_EQ(adapter->AdValue(), 70.0);
    }
};

TEST_F(AdmobAdaptersTest, AnInterstitialIsWorthTheEcpmSettingUnlessItIsZero) {
    struct Case {
        std::int64_t ecpm;
        double value;
    };
    // Each round makes its own adapter, so the paid value of one round cannot reach the next. With
    // 100 the value stays 100.0 after the paid notice; with 0 it goes from 0.0 to 0.0025.
    for (const Case c : {Case{100, 100.0}, Case{0, 0.0025}}) {
        FirebaseManager::Instance().InitializeFirebaseRemoteConfig(
            {{"trx_android_admob_interstitial_ecpm", c.ecpm}});
        auto adapter = std::make_shared<AdmobInterstitialAd>();
        LoadAndWait(*adapter);
        EXPECT_DOUBLE_EQ(adapter->AdValue(), c.ecpm == 0 ? 0.0 : 100.0) << "before any paid notice";
        adapter->Show("level_end");
        Frames(2); // impression and paid value of 2,500 micros
        EXPECT_DOUBLE_EQ(adapter->AdValue(), c.value) << "eCPM " << c.ecpm;
        sdk::AdScreen::CloseShowingAd();
        Frames(1);
    }
}

TEST_F(AdmobAdaptersTest, EachLoadTakesTheEcpmSettingAsItIsThenZeroIncluded) {
    // The two formats read separate keys, so each call sets the key that belongs to its adapter
    // type.
    ExpectEachLoadToTakeTheSettingAsItIsThen<AdmobInterstitialAd>("trx_android_admob_interstitial_ecpm");
    ExpectEachLoadToTakeTheSettingAsItIsThen<AdmobRewardedAd>("trx_android_admob_rewarded_ecpm");
}

TEST_F(AdmobAdaptersTest, AnAppOpenAdIsWorthTheLastPaidValueAndNothingBeforeIt) {
    auto adapter = std::make_shared<AdmobAppOpenAd>();
    LoadAndWait(*adapter);
    EXPECT_DOUBLE_EQ(adapter->AdValue(), 0.0);
    adapter->Show("app_start");
    Frames(2);
    EXPECT_DOUBLE_EQ(adapter->AdValue(), 0.0025);
    sdk::AdScreen::CloseShowingAd();
    Frames(1);
    // Destroy drops the loaded ad but not the paid value, which belongs to the adapter and not to
    // a single ad.
    adapter->Destroy();
    EXPECT_FALSE(adapter->IsLoaded());
    EXPECT_DOUBLE_EQ(adapter->AdValue(), 0.0025) << "the last paid value stays across ads";
}

TEST_F(AdmobAdaptersTest, TheRuntimeIdWinsOverTheSettingsAndBothEmptyFailAtOnce) {
    // Interstitial has an id in both places, so its lookup shows which one wins. Rewarded has a
    // usable id in the settings alone, so its lookup shows the fallback.
    UseSettings(R"({"_dynamicIds": {"admobInterstitial": "runtime-inter", "admobRewarded": ""},
                    "_admob": {"android": {"interstitial": "settings-inter", "rewarded": "settings-rewarded"}}})");
    // The two member pointers choose the field to read, first in the runtime ids and then in the
    // settings of the platform.
    EXPECT_EQ(AdmobUtil::AdUnitId(&Base::DynamicIdsConfig::admobInterstitial,
                                  &RerozevavFoundation::Config::AdmobPlatformConfig::interstitial),
              "runtime-inter");
    EXPECT_EQ(AdmobUtil::AdUnitId(&Base::DynamicIdsConfig::admobRewarded,
                                  &RerozevavFoundation::Config::AdmobPlatformConfig::rewarded),
              "settings-rewarded");

    // These settings replace the ones above and name no app-open unit. The recorder is attached
    // before LoadAd so that a failure raised during the call would be caught too.
    UseSettings(R"({"_admob": {"android": {}}})");
    auto adapter = std::make_shared<AdmobAppOpenAd>();
    AdapterRecorder recorder(*adapter);
    adapter->LoadAd();
    Seconds(0.5f);
    EXPECT_EQ(recorder.events, Strings{"load failed"});
    EXPECT_EQ(Sdk().LoadCount(""), 0) << "the SDK is not asked";
}

TEST_F(AdmobAdaptersTest, LoadsBeforeTheSdkIsReadyAreNeverLost) {
    auto first = std::make_shared<AdmobInterstitialAd>();
    auto second = std::make_shared<AdmobRewardedAd>();
    // Three LoadAd calls reach two adapters before the SDK is ready. They share one
    // initialisation, and each adapter ends up with one load: the repeated call on the first adds
    // none.
    first->LoadAd(); // starts the initialisation
    first->LoadAd(); // nothing more while it runs
    second->LoadAd();
    EXPECT_EQ(Sdk().InitializeCallCount(), 1);
    ASSERT_TRUE(FramesUntil([&] { return first->IsLoaded() && second->IsLoaded(); }));
    EXPECT_EQ(Sdk().LoadCount(AdmobInter), 1);
    EXPECT_EQ(Sdk().LoadCount(AdmobRewarded), 1);

    auto late = std::make_shared<AdmobAppOpenAd>();
    late->LoadAd();
    // No frame has passed since LoadAd, so the count of 1 proves that the request went out during
    // the call. The ad itself arrives in a later frame.
    EXPECT_EQ(Sdk().LoadCount(AdmobAoa), 1) << "an initialised SDK loads at once";
    EXPECT_FALSE(late->IsLoaded());
    ASSERT_TRUE(FramesUntil([&] { return late->IsLoaded(); }));
    EXPECT_EQ(Sdk().InitializeCallCount(), 1) << "an initialised SDK is not started again";
}

TEST_F(AdmobAdaptersTest, TheAdsNoticesBecomeTheContractsEvents) {
    sdk::SecondNetworkUnitScenario unit;
    // The click has to come before the close. Seconds(1) below leaves room for it, as it falls
    // half a second after the show.
    unit.clickAfterSeconds = 0.5;
    SecondNetworkUnit(AdmobInter, unit);
    auto adapter = std::make_shared<AdmobInterstitialAd>();
    AdapterRecorder recorder(*adapter);
    LoadAndWait(*adapter);
    adapter->Show("pause");
    Seconds(1);
    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    // The events are compared after Destroy, so an extra notice raised by it would make the test
    // fail.
    adapter->Destroy();
    EXPECT_EQ(recorder.events, (Strings{"loaded", "showed pause", "clicked", "closed"}));
}

TEST_F(AdmobAdaptersTest, ARewardedShowWithoutAnAdFailsAtOnceAndWithOneEarnsTheReward) {
    auto adapter = std::make_shared<AdmobRewardedAd>();
    AdapterRecorder recorder(*adapter);
    // Nothing is loaded yet, and no frame runs before the check, so the failure must be raised
    // inside Show. The same adapter can still load and show afterwards.
    adapter->Show("revive");
    EXPECT_EQ(recorder.events, Strings{"show failed"}) << "raised during the call";
    LoadAndWait(*adapter);
    adapter->Show("revive");
    Frames(1);
    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    // The reward comes before the close, so a listener to the close already knows whether the user
    // earned it.
    EXPECT_EQ(recorder.events, (Strings{"show failed", "loaded", "showed revive", "reward", "closed"}));
}

TEST_F(AdmobAdaptersTest, ALoadErrorIsALoadFailure) {
    SecondNetworkUnit(AdmobInter, NoFillSecond());
    auto adapter = std::make_shared<AdmobInterstitialAd>();
    AdapterRecorder recorder(*adapter);
    adapter->LoadAd();
    // The wait is longer than a load needs, and the exact comparison also rules out a second
    // failure notice.
    Seconds(1.5f);
    EXPECT_EQ(recorder.events, Strings{"load failed"});
    EXPECT_FALSE(adapter->IsLoaded());
}

TEST_F(AdmobAdaptersTest, PositionsMapToTheSdksAndTheRestToTheCentre) {
    using P = sdk::SecondNetworkAdPosition;
    // Seven positions have a counterpart of the same name in the SDK. CenterLeft, CenterRight and
    // Custom have none and fall back to Center.
    const std::pair<AdPosition, P> cases[] = {{AdPosition::Top, P::Top},
                                              {AdPosition::Bottom, P::Bottom},
                                              {AdPosition::Center, P::Center},
                                              {AdPosition::TopLeft, P::TopLeft},
                                              {AdPosition::TopRight, P::TopRight},
                                              {AdPosition::BottomLeft, P::BottomLeft},
                                              {AdPosition::BottomRight, P::BottomRight},
                                              {AdPosition::CenterLeft, P::Center},
                                              {AdPosition::CenterRight, P::Center},
                                              {AdPosition::Custom, P::Center}};
    for (const auto& [position, expected] : cases)
        EXPECT_EQ(AdmobUtil::ConvertPosition(position), expected) << static_cast<int>(position);
}

} // namespace
