/*
 * Runs the mediation adapters against a scripted SDK and checks what passes between them: a load
 * or show asked for early starts the SDK and takes effect once it is ready, and the SDK's
 * callbacks come back as adapter events. Fullscreen adapters load first and show later, while the
 * banner and MREC begin their load from Show(). The view tests also read layout and creation count
 * back from the SDK, since these tell whether a view was reused, moved or made again.
 */
#include "AdapterRecorder.h"
#include "engine/system/Screen.h"
#include "foundation/ads/AdsFixture.h"
#include "foundation/ads/adapters/max/MaxAppOpenAd.h"
#include "foundation/ads/adapters/max/MaxBannerAd.h"
#include "foundation/ads/adapters/max/MaxInterstitialAd.h"
#include "foundation/ads/adapters/max/MaxManager.h"
#include "foundation/ads/adapters/max/MaxMrecAd.h"
#include "foundation/ads/adapters/max/MaxRewardedAd.h"

using namespace RerozevavFoundation::Ads;
using Strings = std::vector<std::string>;

namespace {

class MaxAdaptersTest : public AdsFixture {
protected:
    static sdk::MediationSdk& Sdk() { return sdk::MediationSdk::Get(); }
};

TEST_F(MaxAdaptersTest, LoadsAskedForBeforeTheSdkIsReadyBecomeOneLoadWhenItIs) {
    auto rewarded = std::make_shared<MaxRewardedAd>();
    auto interstitial = std::make_shared<MaxInterstitialAd>();
    // Six early calls, three per adapter, must shrink to one SDK load each: what is kept is that a
    // load is wanted, not how often it was asked for.
    for (int i = 0; i < 3; ++i) {
        rewarded->LoadAd();
        interstitial->LoadAd();
    }
    EXPECT_FALSE(MaxManager::Instance().IsInitialized());
    EXPECT_EQ(Sdk().Rewarded().LoadCount(MaxRewarded), 0);
    EXPECT_EQ(Sdk().InitializeCallCount(), 1) << "the manager starts the SDK once";
    EXPECT_EQ(Sdk().SdkKey(), "test-sdk-key");
    Seconds(0.3f);
    EXPECT_TRUE(MaxManager::Instance().IsInitialized());
    EXPECT_EQ(Sdk().Rewarded().LoadCount(MaxRewarded), 1);
    EXPECT_EQ(Sdk().Interstitial().LoadCount(MaxInter), 1);
    // No frame is pumped after this call, so the count going from 1 to 2 shows that the load did
    // not wait.
    rewarded->LoadAd();
    EXPECT_EQ(Sdk().Rewarded().LoadCount(MaxRewarded), 2) << "once ready, a load goes to the SDK at once";
}

TEST_F(MaxAdaptersTest, ALoadedAdCarriesTheReportedRevenueAndNetworkAndPassesEveryNotice) {
    sdk::MediationUnitScenario unit;
    unit.revenue = 0.35;
    unit.networkName = "SomeExchange";
    unit.clickAfterSeconds = 1.0;
    MediationUnit(MaxInter, unit);
    auto adapter = std::make_shared<MaxInterstitialAd>();
    AdapterRecorder recorder(*adapter);
    EXPECT_EQ(adapter->LoadedNetworkName(), "none");
    adapter->LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return adapter->IsLoaded(); }));
    Frames(1);
    EXPECT_DOUBLE_EQ(adapter->AdValue(), 0.35);
    EXPECT_EQ(adapter->LoadedNetworkName(), "SomeExchange");
    adapter->Show("pause");
    // The click is due 1 second into the show, so 1.5 seconds place it before the close.
    Seconds(1.5f);
    EXPECT_FALSE(adapter->IsLoaded()) << "showing uses the ad";
    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    EXPECT_EQ(recorder.events, (Strings{"loaded", "showed pause", "clicked", "closed"}));
}

TEST_F(MaxAdaptersTest, EmptyUnitIds) {
    // The key is present but no unit id is, so the failures come from the empty ids alone. Both
    // adapters report the same event, though only one of them reaches the SDK.
    UseSettings(R"({"_max": {"sdkKey": "k", "android": {}}})");
    auto appOpen = std::make_shared<MaxAppOpenAd>();
    auto interstitial = std::make_shared<MaxInterstitialAd>();
    AdapterRecorder appOpenEvents(*appOpen);
    AdapterRecorder interstitialEvents(*interstitial);
    appOpen->LoadAd();
    interstitial->LoadAd();
    Seconds(0.5f);
    EXPECT_EQ(appOpenEvents.events, Strings{"load failed"});
    EXPECT_EQ(Sdk().AppOpen().LoadCount(""), 0) << "the app-open adapter does not ask the SDK";
    EXPECT_EQ(interstitialEvents.events, Strings{"load failed"});
    EXPECT_EQ(Sdk().Interstitial().LoadCount(""), 1)
        << "the interstitial's empty id goes to the SDK, which refuses it";
}

TEST_F(MaxAdaptersTest, EmptyBannerAndMrecIdsFailTheirLoadsWithAnError) {
    UseSettings(R"({"_max": {"sdkKey": "k", "android": {}}})");
    MaxBannerAd banner;
    MaxMrecAd mrec;
    int bannerFailures = 0;
    int mrecFailures = 0;
    banner.OnAdLoadFailed().Add([&](IBannerAdAdapter*) { ++bannerFailures; });
    mrec.OnAdLoadFailed().Add([&](IMrecAdAdapter*) { ++mrecFailures; });
    banner.Show(AdPosition::Bottom);
    mrec.Show(AdPosition::Center, "home");
    // Half a second covers the SDK's start and the failed loads. Exactly one failure per view is
    // expected, so a repeated report would fail the test too.
    Seconds(0.5f);
    EXPECT_EQ(bannerFailures, 1);
    EXPECT_EQ(mrecFailures, 1);
    EXPECT_TRUE(log.Contains("Max.android.banner", engine::LogLevel::Error)) << "names the empty setting";
    EXPECT_TRUE(log.Contains("Max.android.mrec", engine::LogLevel::Error));
}

TEST_F(MaxAdaptersTest, AnMrecAloneStartsTheSdkAndLoadsOnceItIsReady) {
    MaxMrecAd mrec;
    int loaded = 0;
    mrec.OnAdLoaded().Add([&](IMrecAdAdapter*) { ++loaded; });
    // No fullscreen adapter has started the SDK here, so the MREC's own Show() must do it.
    mrec.Show(AdPosition::Bottom, "home");
    EXPECT_EQ(Sdk().InitializeCallCount(), 1);
    ASSERT_TRUE(FramesUntil([&] { return loaded == 1; }));
    EXPECT_TRUE(MaxManager::Instance().IsInitialized());
    mrec.Show(AdPosition::Bottom, "home");
    EXPECT_EQ(Sdk().InitializeCallCount(), 1) << "started once";
}

TEST_F(MaxAdaptersTest, ADisplayFailureAndTheRewardBecomeTheirEvents) {
    sdk::MediationUnitScenario unit;
    unit.rewardAfterSeconds = 2;
    MediationUnit(MaxRewarded, unit);
    auto adapter = std::make_shared<MaxRewardedAd>();
    AdapterRecorder recorder(*adapter);
    adapter->LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return adapter->IsLoaded(); }));
    adapter->Show("revive");
    // The reward is due after 2 seconds and the ad closes after 3. The close leaves the adapter
    // without an ad, so the second Show() is answered with "show failed" and no second "showed".
    Seconds(3);
    sdk::AdScreen::CloseShowingAd();
    Frames(1);
    adapter->Show("revive"); // nothing loaded now
    Frames(1);
    EXPECT_EQ(recorder.events, (Strings{"loaded", "showed revive", "reward", "closed", "show failed"}));
}

TEST_F(MaxAdaptersTest, ABannerMovedToAnotherPositionIsMadeAgainAndAtTheSamePositionOnlyShown) {
    MaxBannerAd banner;
    banner.Show(AdPosition::Top);
    Frames(1);
    // The same position reuses the view and leaves the creation count at 1; a different one raises
    // it to 2.
    banner.Show(AdPosition::Top);
    EXPECT_EQ(Sdk().Banners().CreateCount(MaxBanner), 1);
    EXPECT_TRUE(Sdk().Banners().IsVisible(MaxBanner));
    EXPECT_FLOAT_EQ(Sdk().Banners().GetLayout(MaxBanner).y, 0.0f) << "top centre";
    banner.Show(AdPosition::Bottom);
    EXPECT_EQ(Sdk().Banners().CreateCount(MaxBanner), 2);
    EXPECT_GT(Sdk().Banners().GetLayout(MaxBanner).y, 0.0f) << "bottom centre";
    banner.Hide();
    EXPECT_FALSE(Sdk().Banners().IsVisible(MaxBanner));
}

TEST_F(MaxAdaptersTest, TheBannerWidthFollowsTheAdaptiveFlagAndTheDevice) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(420); // density 2.625
    struct Case {
        const char* name;
        bool adaptive;
        bool tablet;
        float width;
        const char* adaptiveExtra;
    };
    // An adaptive banner takes the whole screen width in density-independent units, 1080 / 2.625 =
    // about 411.43. Otherwise the width is fixed, 320 on a phone and 728 on a tablet, and the
    // adaptive extra is "false".
    const Case cases[] = {{"adaptive", true, false, 1080.0f / 2.625f, ""},
                          {"phone", false, false, 320.0f, "false"},
                          {"tablet", false, true, 728.0f, "false"}};
    for (const Case& c : cases) {
        // The networks are reset for each case, so that the flag and the kind of device are in
        // place before a new banner is made.
        ResetAdNetworks();
        UseSettings(
            std::string(
                R"({"_max": {"sdkKey": "k", "android": {"banner": "max-banner"}}, "AdaptiveBannerEnabled": )") +
            (c.adaptive ? "true" : "false") + "}");
        sdk::MediationScenario scenario;
        scenario.isTablet = c.tablet;
        Sdk().SetScenario(scenario);
        MaxBannerAd banner;
        banner.Show(AdPosition::Bottom);
        EXPECT_NEAR(Sdk().Banners().GetLayout(MaxBanner).width, c.width, 0.01f) << c.name;
        EXPECT_EQ(Sdk().Banners().ExtraParameter(MaxBanner, "adaptive_banner"), c.adaptiveExtra) << c.name;
        EXPECT_EQ(Sdk().Banners().BackgroundColor(MaxBanner), engine::Color::Clear()) << c.name;
    }
}

TEST_F(MaxAdaptersTest, ABannerReportsItsHeightOnLoadAndEachPaidImpressionAsShown) {
    engine::Screen::SetDpi(320); // scale 2
    MaxBannerAd banner;
    int loaded = 0, showed = 0, clicked = 0;
    banner.OnAdLoaded().Add([&](IBannerAdAdapter*) { ++loaded; });
    banner.OnAdShowed().Add([&](IBannerAdAdapter*) { ++showed; });
    banner.OnAdClick().Add([&](IBannerAdAdapter*) { ++clicked; });
    // 320 dpi over the 160 dpi baseline is a scale of 2, so a 50-unit banner is 100 pixels high,
    // known even before a load.
    EXPECT_FLOAT_EQ(banner.HeightInPixels(), 100.0f) << "50 units times the scale at creation";
    banner.Show(AdPosition::Bottom);
    ASSERT_TRUE(FramesUntil([&] { return loaded == 1; }));
    Frames(1);
    // The shown event stands for a paid impression and not for the call to Show(), so it is
    // checked after the load.
    EXPECT_EQ(showed, 1);
    Sdk().Banners().Click(MaxBanner);
    Frames(1);
    EXPECT_EQ(clicked, 1);
    EXPECT_FLOAT_EQ(banner.HeightInPixels(), 100.0f);
}

TEST_F(MaxAdaptersTest, AnMrecPushedDownByTheSdkIsMeasuredOnceAndMovedBack) {
    sdk::MediationScenario scenario;
    // The SDK adds 12 to the y it is given. The first view, asked for at 40, lands at 52; the
    // adapter keeps 52 - 40 = 12 as its offset and moves the view to 28, which lands at 40. A
    // later pair at 100 is sent as 88.
    scenario.mrecTopInset = 12;
    Sdk().SetScenario(scenario);
    MaxMrecAd mrec;
    std::vector<std::string> placements;
    mrec.OnAdShowed().Add([&](IMrecAdAdapter*, std::string placement) { placements.push_back(placement); });
    mrec.Show(AdPoint{20, 40}, "home");
    ASSERT_TRUE(FramesUntil([&] { return Sdk().Mrecs().IsLoaded(MaxMrec); }));
    Frames(1);
    EXPECT_EQ(mrec.OffsetY(), 12);
    EXPECT_FLOAT_EQ(Sdk().Mrecs().GetLayout(MaxMrec).y, 40.0f) << "moved to y 28, which the SDK shows at 40";
    EXPECT_FLOAT_EQ(mrec.WidthInPixels(), 300.0f);
    EXPECT_FLOAT_EQ(mrec.HeightInPixels(), 250.0f);
    mrec.Show(AdPoint{20, 100}, "shop");
    EXPECT_FLOAT_EQ(Sdk().Mrecs().GetLayout(MaxMrec).y, 100.0f) << "a later pair subtracts the same 12";
    EXPECT_EQ(Sdk().Mrecs().CreateCount(MaxMrec), 1);
    EXPECT_EQ(Sdk().Mrecs().Placement(MaxMrec), "shop");
    // Showing again at another point moves the same view and changes its placement but raises no
    // further shown event, so only "home" is in the list.
    EXPECT_EQ(placements, Strings{"home"});

    mrec.Show(AdPosition::Center, "shop");
    EXPECT_EQ(Sdk().Mrecs().CreateCount(MaxMrec), 1) << "a loaded MREC moves to a standard position";
    // A view made at a standard position is not moved to a pair but destroyed and created, and the
    // measured offset goes with the old view.
    mrec.Show(AdPoint{0, 0}, "shop");
    EXPECT_EQ(Sdk().Mrecs().CreateCount(MaxMrec), 2) << "from a standard position to a pair it is made again";
    EXPECT_EQ(mrec.OffsetY(), 0) << "destroying forgets the offset";
}

TEST_F(MaxAdaptersTest, StandardPositionsMapToTheSdksAndTheRestToCentreRight) {
    using P = sdk::MediationAdViewPosition;
    // Custom is the fallback case: it gives CenterRight, just as AdPosition::CenterRight does, so
    // the result does not tell the two apart.
    const std::pair<AdPosition, P> cases[] = {
        {AdPosition::Top, P::TopCenter},           {AdPosition::Bottom, P::BottomCenter},
        {AdPosition::Center, P::Centered},         {AdPosition::TopLeft, P::TopLeft},
        {AdPosition::TopRight, P::TopRight},       {AdPosition::BottomLeft, P::BottomLeft},
        {AdPosition::BottomRight, P::BottomRight}, {AdPosition::CenterLeft, P::CenterLeft},
        {AdPosition::CenterRight, P::CenterRight}, {AdPosition::Custom, P::CenterRight}};
    for (const auto& [position, expected] : cases)
        EXPECT_EQ(MaxMrecAd::ConvertFromBannerPosition(position), expected) << static_cast<int>(position);
}

} // namespace
