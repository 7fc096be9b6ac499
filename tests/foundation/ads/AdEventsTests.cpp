/*
 * Shows one full-screen ad per test through its facade and compares the complete list of analytics
 * events, their parameters and the attribution records it leaves behind. Each test puts settings
 * and network scenarios in place, creates the facade, calls Init and steps frames until an ad is
 * loaded, then shows, perhaps clicks, and closes it through the shared ad screen. Frames between
 * these steps let the networks' callbacks reach the facade. The three tests take a different
 * network each, since revenue arrives in a different form from each.
 */
#include "AdAnalyticsFixture.h"
#include "engine/core/SceneObject.h"
#include "foundation/ads/facades/TRXAppOpenAd.h"
#include "foundation/ads/facades/TRXInterstitialAd.h"
#include "foundation/ads/facades/TRXRewardedAd.h"

using RerozevavFoundation::Ads::TRXAppOpenAd;
using RerozevavFoundation::Ads::TRXInterstitialAd;
using RerozevavFoundation::Ads::TRXRewardedAd;
using Parameters = std::vector<sdk::AnalyticsParameter>;
using Strings = std::vector<std::string>;

namespace {

// What each full-screen facade reports of a whole show, in order, through the real adapters.
class AdEventsTest : public AdAnalyticsFixture {};

TEST_F(AdEventsTest, AnInterstitialReportsShowImpressionAndClick) {
    UseSettings(DefaultSettings());
    // The default settings list Max and then Admob for interstitials. Leaving Admob without fill
    // makes Max the only candidate, so the expected platform does not depend on how the two
    // compare in value.
    SecondNetworkUnit(AdmobInter, NoFillSecond());
    auto* facade = root->AddComponent<TRXInterstitialAd>();
    facade->Init();
    ASSERT_TRUE(FramesUntil([&] { return facade->IsAdLoaded(); }));
    facade->Show("level_end", [](bool) {});
    // The click acts on the ad that is showing, so the show has to take effect first.
    Frames(1);
    sdk::AdScreen::ClickShowingAd();
    Frames(1);
    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    // Compares the whole list, so an extra, missing or reordered event fails the test.
    EXPECT_EQ(EventNames(), (Strings{"inter_show_success", "ad_impression", "inter_click"}));
    EXPECT_EQ(Event("inter_show_success").parameters,
              (Parameters{{"ad_platform", "Max"}, {"placement", "level_end"}}));
    EXPECT_EQ(Event("ad_impression").parameters, (Parameters{{"ad_platform", "Max"},
                                                             {"ad_source", "MediatedNetwork"},
                                                             {"ad_unit_name", MaxInter},
                                                             {"ad_format", "interstitial"},
                                                             {"value", 0.02},
                                                             {"currency", "USD"},
                                                             {"placement", "level_end"}}));
    // Tokens come from eventTokens in the settings: inter_show_success gives tok-is and
    // inter_click gives tok-ic. The impression does not appear here because it is recorded
    // separately as ad_revenue.
    EXPECT_EQ(AttributionTokens(), (Strings{"tok-is", "tok-ic"}));
    const auto revenues = Attribution("ad_revenue");
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0]["source"], "applovin_max_sdk");
}

TEST_F(AdEventsTest, ASecondNetworkRewardedAdReportsItsPaidValueAsTheImpression) {
    MediationUnit(MaxRewarded, NoFillMediation());
    sdk::SecondNetworkUnitScenario unit;
    // The network states the paid value in millionths of the currency unit: 4200 / 1,000,000 =
    // 0.0042, the value expected in the impression.
    unit.paidMicros = 4200;
    SecondNetworkUnit(AdmobRewarded, unit);
    // Replaces the default settings, so Admob is the only rewarded network and
    // rewarded_show_success the only event with a token. This has to happen before the facade is
    // created and initialised.
    UseSettings(R"({"_rewarded": {"android": [{"adPlatform": "Admob"}]},
                    "_admob": {"android": {"rewarded": "admob-rewarded"}},
                    "_adjust": {"android": {"appToken": "t", "eventTokens": {"rewarded_show_success": "tok-rs"}}}})");
    auto* facade = root->AddComponent<TRXRewardedAd>();
    facade->Init();
    ASSERT_TRUE(FramesUntil([&] { return facade->IsAdLoaded(); }));
    // Starts false, so true at the end proves both that the closing callback ran and that it
    // granted the reward.
    bool rewarded = false;
    facade->Show(
        "revive", [] {}, [&](bool r) { rewarded = r; });
    Frames(2);
    sdk::AdScreen::CloseShowingAd();
    Frames(3);
    EXPECT_TRUE(rewarded);
    // The ad is never clicked here, so the list ends with the impression.
    EXPECT_EQ(EventNames(), (Strings{"rewarded_show_success", "ad_impression"}));
    EXPECT_EQ(Event("ad_impression").parameters, (Parameters{{"ad_platform", "Admob"},
                                                             {"ad_source", "Admob"},
                                                             {"ad_unit_name", AdmobRewarded},
                                                             {"ad_format", "rewarded"},
                                                             {"value", 0.0042},
                                                             {"currency", "USD"},
                                                             {"placement", "revive"}}));
    EXPECT_EQ(AttributionTokens(), Strings{"tok-rs"});
    ASSERT_EQ(Attribution("ad_revenue").size(), 1u);
    EXPECT_EQ(Attribution("ad_revenue")[0]["source"], "admob_sdk");
}

TEST_F(AdEventsTest, AThirdNetworkAppOpenAdReportsItsImpressionRevenueInUsd) {
    // Switches the Yandex app-open ad on through remote configuration before Init, so the flag
    // already holds when the facade starts loading.
    FirebaseManager::Instance().InitializeFirebaseRemoteConfig({{"trx_yandex_aoa_enabled", true}});
    UseSettings(
        R"({"_appOpen": {"android": [{"adPlatform": "Yandex"}]}, "_yandex": {"adnroid": {"aoa": "yandex-aoa"}},
                    "_adjust": {"android": {"appToken": "t", "eventTokens": {"aoa_show_success": "tok-as"}}}})");
    auto* facade = root->AddComponent<TRXAppOpenAd>();
    facade->Init();
    ASSERT_TRUE(FramesUntil([&] { return facade->IsAdLoaded(); }));
    int finished = 0;
    facade->Show("app_start", [&] { ++finished; });
    Frames(1);
    sdk::AdScreen::ClickShowingAd();
    // Click and close follow each other without a frame between them; the click must still be
    // reported, and the finish callback must run exactly once.
    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(EventNames(), (Strings{"aoa_show_success", "ad_impression", "aoa_click"}));
    EXPECT_EQ(Event("aoa_show_success").parameters,
              (Parameters{{"ad_platform", "Yandex"}, {"placement", "app_start"}}));
    // For this network the impression carries "n/a" for unit name and format, unlike the other
    // two, while value, currency and placement are filled in.
    EXPECT_EQ(Event("ad_impression").parameters, (Parameters{{"ad_platform", "Yandex"},
                                                             {"ad_source", "Yandex"},
                                                             {"ad_unit_name", "n/a"},
                                                             {"ad_format", "n/a"},
                                                             {"value", 0.0123},
                                                             {"currency", "USD"},
                                                             {"placement", "app_start"}}));
    EXPECT_EQ(Attribution("ad_revenue")[0]["source"], "yandex_sdk");
    // The click is reported to analytics, but these settings map no token to it, so attribution
    // sees the show alone.
    EXPECT_EQ(AttributionTokens(), Strings{"tok-as"});
}

} // namespace
