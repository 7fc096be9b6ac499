/*
 * Drives an app-open ad component against simulated ad networks, from initialization through
 * loading and showing to the close. Init starts a wait of about three seconds for remote
 * configuration, after which the adapters are built and start loading without a further call, so
 * settings and network scenarios are put in place before Build. Results are read from the finish
 * callback's counter, the facade's own state and the load counts of the simulated networks.
 */
#include "foundation/ads/facades/TRXAppOpenAd.h"

#include "AdsFixture.h"
#include "engine/core/SceneObject.h"
#include "sdk/platform/DeviceUtility.h"

#include <vector>

using RerozevavFoundation::Ads::AdPlatform;
using RerozevavFoundation::Ads::TRXAppOpenAd;

namespace {

class TRXAppOpenAdTest : public AdsFixture {
protected:
    TRXAppOpenAd& Facade() {
        // Added on first use, so settings or scenarios a test sets beforehand are already in place
        // when the component is created.
        if (!_facade) _facade = root->AddComponent<TRXAppOpenAd>();
        return *_facade;
    }
    void Show(const std::string& placement = "app_start") {
        Facade().Show(placement, [this] {
            ++finished;
            // Sampled inside the callback, because the order of reporting and clearing can't be
            // seen any more once Show's caller gets control back.
            showingAtFinish = Facade().IsShowing();
        });
    }
    // Past the wait for remote configuration, which never answers in these tests.
    void Build() {
        Facade().Init();
        // The 200-frame budget has to outlast the three-second wait. ASSERT_TRUE also requires a
        // helper that returns void.
        ASSERT_TRUE(FramesUntil([&] { return Facade().IsInitialized(); }, 200));
    }
    void BuildAndLoad() {
        Build();
        ASSERT_TRUE(FramesUntil([&] { return Facade().IsAdLoaded(); }));
    }
    std::vector<AdPlatform> Platforms() {
        // Keeps the order of the adapter list, so one comparison checks both which networks were
        // built and their priority.
        std::vector<AdPlatform> platforms;
        for (const auto& adapter : Facade().AdAdapters())
            platforms.push_back(adapter->AdPlatform());
        return platforms;
    }

    // A counter rather than a flag, so a callback that ran twice would show as 2.
    int finished = 0;
    bool showingAtFinish = false;

private:
    TRXAppOpenAd* _facade = nullptr;
};

TEST_F(TRXAppOpenAdTest, TheRemoteSwitchesAtTheirDefaultsBuildMaxAndAdmobInThatOrder) {
    Build();
    EXPECT_EQ(Platforms(), (std::vector<AdPlatform>{AdPlatform::Max, AdPlatform::Admob}));
}

TEST_F(TRXAppOpenAdTest, WithRemoteConfigurationSilentTheListIsBuiltOnceThreeSecondsOfFramesPassed) {
    Facade().Init();
    EXPECT_TRUE(Facade().IsInitializing());
    StepFrames(29, 0.1f); // 2.9 s
    EXPECT_FALSE(Facade().IsInitialized());
    EXPECT_TRUE(Facade().AdAdapters().empty());
    StepFrames(2, 0.1f); // the summed time passes 3 s in the 31st frame
    EXPECT_TRUE(Facade().IsInitialized());
    EXPECT_FALSE(Facade().IsInitializing());
    EXPECT_EQ(Facade().AdAdapters().size(), 2u);
    // A repeated Init must not append a second set, which would make the size 4.
    Facade().Init();
    EXPECT_EQ(Facade().AdAdapters().size(), 2u);
}

TEST_F(TRXAppOpenAdTest, TheYandexSwitchAddsTheThirdNetwork) {
    // Max isn't named in the map and stays enabled by default; Admob drops out and Yandex takes
    // the second place.
    FirebaseManager::Instance().InitializeFirebaseRemoteConfig(
        {{"trx_yandex_aoa_enabled", true}, {"trx_admob_aoa_enabled", false}});
    Build();
    EXPECT_EQ(Platforms(), (std::vector<AdPlatform>{AdPlatform::Max, AdPlatform::Yandex}));
}

TEST_F(TRXAppOpenAdTest, LastLoadFailedCountsEveryFailureAgainstTheNumberOfAdapters) {
    sdk::MediationUnitScenario maxFailsOnce;
    maxFailsOnce.failFirstLoads = 1;
    MediationUnit(MaxAoa, maxFailsOnce);
    sdk::SecondNetworkUnitScenario admobFailsOnce;
    admobFailsOnce.failFirstLoads = 1;
    // Keeps the two failures apart in time, so the state with one failure and one load still
    // pending can be observed.
    admobFailsOnce.loadSeconds = 1.5;
    SecondNetworkUnit(AdmobAoa, admobFailsOnce);
    Build();
    ASSERT_TRUE(FramesUntil([&] { return Facade().LoadFailedCount() == 1; }));
    // One failure against two adapters is not yet the last; the second failure makes the counts
    // equal.
    EXPECT_FALSE(Facade().LastLoadFailed());
    ASSERT_TRUE(FramesUntil([&] { return Facade().LoadFailedCount() == 2; }));
    EXPECT_TRUE(Facade().LastLoadFailed());
    ASSERT_TRUE(FramesUntil([&] { return Facade().IsAdLoaded(); }));
    EXPECT_TRUE(Facade().LastLoadFailed()) << "the count is never reset";
}

TEST_F(TRXAppOpenAdTest, WithoutAdaptersNothingIsLoadedNothingFailedAndShowReportsAtOnce) {
    UseSettings(R"({"_appOpen": {"android": [{"adPlatform": "TopOn"}]}})");
    Build();
    EXPECT_TRUE(Facade().AdAdapters().empty());
    // Zero failures against zero adapters must still read as false, although the two counts are
    // equal.
    EXPECT_FALSE(Facade().LastLoadFailed());
    EXPECT_FALSE(Facade().IsAdLoaded());
    Show();
    EXPECT_EQ(finished, 1);
}

TEST_F(TRXAppOpenAdTest, TheBestValuedAdShowsAtOnceWithoutWaitingForTheFirstNetwork) {
    // With Max never filling, Admob holds the sole ad, and the first Show puts it up. The
    // interstitial facade would refuse that first call and wait for Max.
    MediationUnit(MaxAoa, NoFillMediation());
    BuildAndLoad();
    Show();
    EXPECT_TRUE(Facade().IsShowing());
    EXPECT_EQ(sdk::AdScreen::Showing()->unitId, AdmobAoa);
}

TEST_F(TRXAppOpenAdTest, AClosedAdStampsTheTimeReportsOnceAndReloads) {
    BuildAndLoad();
    wallClock().SetNowUnixSeconds(9000);
    Show();
    // The ad stays up through these frames, so the zero below shows that passing time alone does
    // not end a show.
    Seconds(5);
    EXPECT_EQ(finished, 0);
    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(showingAtFinish) << "the callback runs before IsShowing is cleared";
    EXPECT_FALSE(Facade().IsShowing());
    EXPECT_EQ(Facade().LastShowTimestamp(), 9000);
    Seconds(1);
    // One load came from initialization, the second from the reload after the close.
    EXPECT_EQ(sdk::MediationSdk::Get().AppOpen().LoadCount(MaxAoa), 2);
}

TEST_F(TRXAppOpenAdTest, AShowWhileAnAdIsOnScreenFinishesAtOnceAndLeavesTheShownAdAlone) {
    BuildAndLoad();
    wallClock().SetNowUnixSeconds(9000);
    // Each callback records its own label, so the list shows which caller was answered and in what
    // order.
    std::vector<std::string> heard;
    Facade().Show("app_start", [&] { heard.push_back("first"); });
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    Facade().Show("app_resume", [&] { heard.push_back("second"); });
    EXPECT_EQ(heard, std::vector<std::string>{"second"}) << "refused at once";
    EXPECT_TRUE(Facade().IsShowing()) << "the first ad is still on screen";

    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "first"})) << "each callback runs exactly once";
    EXPECT_FALSE(Facade().IsShowing());
    EXPECT_EQ(Facade().LastShowTimestamp(), 9000);
    EXPECT_FALSE(sdk::AdScreen::IsShowing()) << "the refused show started no ad of its own";
}

TEST_F(TRXAppOpenAdTest, AShowFailureReportsButLeavesTheLastShowTime) {
    sdk::MediationUnitScenario failing;
    failing.showFails = true;
    MediationUnit(MaxAoa, failing);
    // Leaves Max as the sole source of an ad, so Show is bound to pick the unit whose show fails.
    SecondNetworkUnit(AdmobAoa, NoFillSecond());
    BuildAndLoad();
    Show();
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(showingAtFinish);
    EXPECT_FALSE(Facade().IsShowing());
    EXPECT_EQ(Facade().LastShowTimestamp(), 0) << "only closed ads move it";
}

TEST_F(TRXAppOpenAdTest, WithoutReloadOnResumeAShownAdapterIsNotLoadedAgain) {
    UseSettings(R"({"_appOpen": {"android": [{"adPlatform": "Max"}]}, "AOAOnResumeEnabled": false,
                    "_max": {"sdkKey": "k", "android": {"aoa": "max-aoa"}}})");
    BuildAndLoad();
    Show();
    Frames(1);
    sdk::AdScreen::CloseShowingAd();
    // Five seconds give an unwanted reload time to appear; the load count must stay at 1.
    Seconds(5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sdk::MediationSdk::Get().AppOpen().LoadCount(MaxAoa), 1);
    EXPECT_FALSE(Facade().IsAdLoaded());
}

TEST_F(TRXAppOpenAdTest, InitIsRefusedWhileTheUserIsOnAVpn) {
    sdk::DeviceUtility::SetVpnActive(true);
    Facade().Init();
    EXPECT_FALSE(Facade().IsInitializing());
    // Four seconds exceed the three-second configuration wait, so this shows that the refused Init
    // did not start that wait in the background.
    Seconds(4);
    EXPECT_FALSE(Facade().IsInitialized());
}

TEST_F(TRXAppOpenAdTest, TheAuthoredSettingsAssetListsEveryNetworkWithItsUnits) {
    RerozevavFoundation::Config::DoduzuvarEruRiveruraDivevu::SetAppSettings(nullptr); // assets/ as authored
    Build();
    EXPECT_EQ(Platforms(), (std::vector<AdPlatform>{AdPlatform::Max, AdPlatform::Admob}));
    // Waits for the Max adapter itself, since IsAdLoaded could already be satisfied by Admob
    // before Max has loaded.
    ASSERT_TRUE(FramesUntil([&] { return Facade().AdAdapters()[0]->IsLoaded(); }));
    EXPECT_EQ(sdk::MediationSdk::Get().SdkKey(), "test-mediation-sdk-key");
    EXPECT_EQ(sdk::MediationSdk::Get().AppOpen().LoadCount("test-max-aoa"), 1);
}

} // namespace
