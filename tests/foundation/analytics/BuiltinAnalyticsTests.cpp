/*
 * Calls the static logging functions and checks what arrives at the analytics service and at
 * attribution. A call builds a list of parameters, the event is delivered over the following
 * frames, and the tests then read the recorded events back, so Frames must run before anything is
 * checked. Attribution gets an event only when the settings hold a token for its key, while ad
 * revenue travels as a record of its own. Parameters are compared as vectors, so their order
 * counts as well as their values.
 */
#include "foundation/analytics/BuiltinAnalytics.h"

#include "engine/web/Web.h"
#include "foundation/ads/AdAnalyticsFixture.h"

#include <fstream>

using RerozevavFoundation::Ads::AdPlatform;
using RerozevavFoundation::Analytics::BuiltinAnalytics;
using Parameters = std::vector<sdk::AnalyticsParameter>;

namespace {

class BuiltinAnalyticsTest : public AdAnalyticsFixture {
protected:
    // Reachability is global state that outlives a test, so it is put back here, where it also
    // happens after a failed assertion.
    void TearDown() override {
        engine::Web::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        AdAnalyticsFixture::TearDown();
    }
};

TEST_F(BuiltinAnalyticsTest, AWillShowEventCarriesFourParametersThenTheExtras) {
    // The connection changes between the calls and before any frame runs. The first event still
    // says "False" and the second "True", so has_internet must be read when the call is made, not
    // when the event is delivered.
    engine::Web::SetReachability(engine::NetworkReachability::NotReachable);
    BuiltinAnalytics::LogWillShowInterstitialAds(false, "none", "level_end");
    engine::Web::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    BuiltinAnalytics::LogWillShowRewardedAds(true, "MediatedNetwork", "revive",
                                             {{"level", 12}, {"mode", "special"}});
    BuiltinAnalytics::LogWillShowAoa(true, "Admob", "app_start");
    Frames(2);

    // Flags are sent as the texts "True" and "False", not as booleans, and the comparison fails on
    // any other spelling.
    EXPECT_EQ(Event("will_show_interstitial").parameters, (Parameters{{"has_ads", "False"},
                                                                      {"network", "none"},
                                                                      {"placement", "level_end"},
                                                                      {"has_internet", "False"}}));
    // Extras come after the four fixed parameters and keep their own types: the level stays the
    // number 12 while the mode is text.
    EXPECT_EQ(Event("will_show_rewarded").parameters, (Parameters{{"has_ads", "True"},
                                                                  {"network", "MediatedNetwork"},
                                                                  {"placement", "revive"},
                                                                  {"has_internet", "True"},
                                                                  {"level", 12},
                                                                  {"mode", "special"}}));
    EXPECT_EQ(Event("will_show_aoa").parameters.size(), 4u);
    EXPECT_EQ(AttributionTokens(), std::vector<std::string>{"tok-wi"})
        << "by key: only the interstitial's has a token, and the app-open one is never passed";
}

// One impression goes two ways: to analytics with seven parameters, and to attribution as one
// revenue record counting a single impression. No attribution event may go with it.
TEST_F(BuiltinAnalyticsTest, AnAdImpressionIsAnEventAndOneAttributionRevenueWithoutAnEventByKey) {
    BuiltinAnalytics::LogAdImpressionEvent(AdPlatform::Max, "SomeExchange", "max-inter", "interstitial",
                                           0.0123, "USD", "level_end");
    Frames(2);
    EXPECT_EQ(Event("ad_impression").parameters, (Parameters{{"ad_platform", "Max"},
                                                             {"ad_source", "SomeExchange"},
                                                             {"ad_unit_name", "max-inter"},
                                                             {"ad_format", "interstitial"},
                                                             {"value", 0.0123},
                                                             {"currency", "USD"},
                                                             {"placement", "level_end"}}));
    const auto revenues = Attribution("ad_revenue");
    ASSERT_EQ(revenues.size(), 1u);
    // The revenue source is a fixed text chosen for the Max platform, while "network" carries the
    // ad source that was passed in.
    EXPECT_EQ(revenues[0]["source"], "applovin_max_sdk");
    EXPECT_EQ(revenues[0]["network"], "SomeExchange");
    EXPECT_EQ(revenues[0]["unit"], "max-inter");
    EXPECT_EQ(revenues[0]["placement"], "level_end");
    EXPECT_DOUBLE_EQ(revenues[0]["revenue"].get<double>(), 0.0123);
    EXPECT_EQ(revenues[0]["currency"], "USD");
    EXPECT_EQ(revenues[0]["impressionsCount"], 1);
    EXPECT_TRUE(Attribution("event").empty());
}

// Six calls give six analytics events in call order, but only two attribution tokens, those of the
// interstitial show and click. A missing token holds back the attribution event alone and leaves
// the analytics event untouched.
TEST_F(BuiltinAnalyticsTest, ShowSuccessAndClickEventsGoToAttributionWhenTheSettingsGiveATokenForThem) {
    BuiltinAnalytics::LogInterShowSuccess(AdPlatform::Admob, "level_end");
    BuiltinAnalytics::LogBannerShowSuccess(AdPlatform::Max, "MediatedNetwork", "home");
    BuiltinAnalytics::LogMrecShowSuccess(AdPlatform::Max, "shop");
    BuiltinAnalytics::LogInterClick();
    BuiltinAnalytics::LogRewardedClick();
    // The placement comes first here and the platform second, both as text, unlike the calls
    // above. Swapped arguments would still compile, and only the parameter check below would tell.
    BuiltinAnalytics::LogImmersiveShowSuccess("feed", "Custom");
    Frames(2);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"inter_show_success", "banner_show_success", "mrec_show_success",
                                        "inter_click", "rewarded_click", "immersive_show_success"}));
    EXPECT_EQ(Event("inter_show_success").parameters,
              (Parameters{{"ad_platform", "Admob"}, {"placement", "level_end"}}));
    EXPECT_EQ(Event("banner_show_success").parameters,
              (Parameters{{"ad_platform", "Max"}, {"network", "MediatedNetwork"}, {"placement", "home"}}));
    // Clicks carry no parameters at all, not even a placement.
    EXPECT_TRUE(Event("inter_click").parameters.empty());
    EXPECT_EQ(Event("immersive_show_success").parameters,
              (Parameters{{"ad_platform", "Custom"}, {"placement", "feed"}}));
    EXPECT_EQ(AttributionTokens(), (std::vector<std::string>{"tok-is", "tok-ic"}))
        << "an empty token or none drops the attribution event";
}

TEST_F(BuiltinAnalyticsTest, TheDynamicIdDownloadAndTheVpnFlagAreAnalyticsOnly) {
    BuiltinAnalytics::LogDynamicIdLoadFinished(true);
    BuiltinAnalytics::LogDynamicIdLoadFinished(false);
    // This sets a user property and logs no event, which is why four calls leave three events.
    BuiltinAnalytics::FlagVpnUser();
    BuiltinAnalytics::LogAudioAdShow("icon");
    Frames(2);
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].parameters, (Parameters{{"success", "True"}}));
    // A failed download is logged as well, under the same event with "False", so the number of
    // these events alone says nothing about success.
    EXPECT_EQ(events[1].parameters, (Parameters{{"success", "False"}}));
    EXPECT_EQ(events[2].name, "audio_ad_show");
    EXPECT_EQ(sdk::AnalyticsService::Get().Analytics().UserProperties().at("is_vpn_user"), "True");
    EXPECT_TRUE(Attribution("event").empty());
}

TEST_F(BuiltinAnalyticsTest, EventsAreWrittenToTheAnalyticsFileAsJsonLines) {
    BuiltinAnalytics::LogAoaShowSuccess(AdPlatform::Yandex, "app_start");
    Frames(2);
    std::ifstream in(std::filesystem::path(dataDir) / sdk::AnalyticsService::EventsFileName);
    std::string line, last;
    // Each event is one complete JSON document on its own line, so the last line read is the
    // newest event and can be parsed alone.
    while (std::getline(in, line))
        last = line;
    const auto record = nlohmann::json::parse(last);
    EXPECT_EQ(record["name"], "aoa_show_success");
    EXPECT_EQ(record["params"]["ad_platform"], "Yandex");
    EXPECT_EQ(record["params"]["placement"], "app_start");
}

// The builders are pure functions, so no fixture or service is needed. Two of them return an
// ordered list of parameters, and the ByteBrew one returns a container looked up by name.
TEST(BuiltinAnalyticsBuildersTest, BothBuildersGiveThePlatformNameAndThePlacement) {
    const Parameters expected{{"ad_platform", "Yandex"}, {"placement", "p"}};
    EXPECT_EQ(BuiltinAnalytics::BuildParametersFrom(AdPlatform::Yandex, "p"), expected);
    EXPECT_EQ(BuiltinAnalytics::GetShowSuccessFirebaseParameters(AdPlatform::Yandex, "p"), expected);
    EXPECT_EQ(BuiltinAnalytics::BuildParametersForByteBrew(AdPlatform::Yandex, "p").at("ad_platform"),
              "Yandex");
    // The value 9 has no platform name, so the number itself becomes the text; an unknown platform
    // still gives a usable parameter instead of an error.
    EXPECT_EQ(BuiltinAnalytics::BuildParametersFrom(static_cast<AdPlatform>(9), "p")[0],
              sdk::AnalyticsParameter("ad_platform", "9"));
}

} // namespace
