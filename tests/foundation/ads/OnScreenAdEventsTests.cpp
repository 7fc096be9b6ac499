/*
 * Checks the events of ads that stay on screen beside the game: banners, MRECs and native
 * overlays. A test pushes an appearance with a placement, lets time pass until the ad is loaded
 * and shown, clicks the ad's own view and compares the reported events in order. The second
 * network answers on its own thread here, so the adapters have to pass their events through the
 * dispatcher; listeners count those that arrive elsewhere, and the tests that attach them expect
 * none. The last test drives the adapters directly, without facades.
 */
#include "AdAnalyticsFixture.h"
#include "OnScreenAdsFixture.h"
#include "foundation/ads/adapters/admob/AdmobBannerAd.h"
#include "foundation/ads/adapters/admob/AdmobMrecAd.h"
#include "foundation/ads/adapters/admob/AdmobNativeOverlayAd.h"
#include "foundation/ads/facades/TRXBannerAd.h"
#include "foundation/ads/facades/TRXMrecAd.h"
#include "foundation/ads/facades/TRXNativeOverlayAd.h"

#include <atomic>
#include <thread>

using namespace RerozevavFoundation::Ads;
using Parameters = std::vector<sdk::AnalyticsParameter>;
using Strings = std::vector<std::string>;

namespace {

// What the banner, MREC and native-overlay facades report, in order, through the real adapters, with
// the second network answering on its own thread as the real one may.
class OnScreenAdEventsTest : public OnScreenAds<AdAnalyticsFixture> {
protected:
    // The fresh scenario must come after the base SetUp, which selects main-thread callbacks and
    // would otherwise undo this choice. The test body runs on the same thread as SetUp, so its id
    // can serve as the main thread's.
    void SetUp() override {
        OnScreenAds<AdAnalyticsFixture>::SetUp();
        sdk::SecondNetworkScenario scenario;
        scenario.callbackThread = sdk::CallbackThread::Sdk;
        sdk::SecondNetworkSdk::Get().SetScenario(scenario);
        mainThread = std::this_thread::get_id();
    }
    // Counts the adapter's events that came off the main thread.
    template <typename A> void WatchThreads(A& adapter) {
        // Takes arguments of whatever number and type, because the events have different
        // signatures. The comparison adds 1 for a call on a foreign thread and 0 otherwise.
        auto check = [this](auto&&...) { offMain += std::this_thread::get_id() != mainThread; };
        adapter.OnAdLoaded().Add(check);
        adapter.OnAdLoadFailed().Add(check);
        adapter.OnAdShowed().Add(check);
        // The adapters differ in what they call their click event and in whether they have
        // collapsible events. The branches for members an adapter lacks are dropped at compile
        // time, so one template serves all three.
        if constexpr (requires { adapter.OnAdClick(); }) adapter.OnAdClick().Add(check);
        if constexpr (requires { adapter.OnAdClicked(); }) adapter.OnAdClicked().Add(check);
        if constexpr (requires { adapter.OnCollapsibleShowed(); }) {
            adapter.OnCollapsibleShowed().Add(check);
            adapter.OnCollapsibleClick().Add(check);
        }
    }
    static Parameters Impression(const std::string& unit, const std::string& format,
                                 const std::string& placement) {
        return {{"ad_platform", "Admob"}, {"ad_source", "Admob"}, {"ad_unit_name", unit},
                {"ad_format", format},    {"value", 0.0025},      {"currency", "USD"},
                {"placement", placement}};
    }
    // Collects all matches, where Event() stops at the first; needed when an ad is loaded twice
    // and reports two impressions.
    std::vector<sdk::RecordedEvent> EventsNamed(const std::string& name) {
        std::vector<sdk::RecordedEvent> out;
        for (const auto& event : Events())
            if (event.name == name) out.push_back(event);
        return out;
    }

    std::thread::id mainThread;
    // Atomic because the very calls it is meant to catch would come from another thread.
    std::atomic<int> offMain{0};
};

TEST_F(OnScreenAdEventsTest, AMediatedBannerReportsItsShowWithTheControllersPlacementAndItsClick) {
    auto* facade = root->AddComponent<TRXBannerAd>();
    facade->PushBannerAppearance(Owner("Home"), AdPosition::Bottom, true, true, false, "home");
    Elapse(1);
    // An on-screen ad does not occupy the full-screen ad screen, so the click goes to the
    // network's banner, found by its unit id.
    sdk::MediationSdk::Get().Banners().Click(MaxBanner);
    Elapse(1);
    EXPECT_EQ(EventNames(), (Strings{"banner_show_success", "ad_impression", "banner_click"}));
    EXPECT_EQ(Event("banner_show_success").parameters,
              (Parameters{{"ad_platform", "Max"}, {"network", ""}, {"placement", "home"}}));
    EXPECT_EQ(Event("ad_impression").parameters, (Parameters{{"ad_platform", "Max"},
                                                             {"ad_source", "MediatedNetwork"},
                                                             {"ad_unit_name", MaxBanner},
                                                             {"ad_format", "banner"},
                                                             {"value", 0.02},
                                                             {"currency", "USD"},
                                                             {"placement", ""}}));
    EXPECT_EQ(Attribution("ad_revenue").size(), 1u);
}

TEST_F(OnScreenAdEventsTest, ACollapsibleCapableBannerIsHeardOnlyThroughItsCollapsibleEvents) {
    // Leaves Admob as the only banner network, which the cast to its adapter below relies on.
    UseSettings(R"({"_banner": {"android": [{"adPlatform": "Admob"}]},
                    "_admob": {"android": {"banner": "admob-banner"}}})");
    auto* facade = root->AddComponent<TRXBannerAd>();
    facade->PushBannerAppearance(Owner("Home"), AdPosition::Bottom, true, true, true, "home");
    auto* banner = dynamic_cast<AdmobBannerAd*>(facade->CurrentAdapter());
    ASSERT_NE(banner, nullptr);
    // Attached before time moves on, so the events of the first load are counted as well.
    WatchThreads(*banner);
    ASSERT_TRUE(ElapseUntilHolds([&] { return banner->BannerView()->IsLoaded(); }));
    Elapse(1);
    banner->BannerView()->Click(); // a plain banner: the first load never asks collapsible
    Elapse(1);
    // The facade was asked for a collapsible banner and listens to the collapsible events alone,
    // so this plain load leaves just its revenue impression.
    EXPECT_EQ(EventNames(), Strings{"ad_impression"}) << "its plain show and click are not reported";

    // Time has to move on before the update brings a second load, and this one does ask for a
    // collapsible banner.
    ElapseUntil(35);
    facade->UpdateBannerAppearance();
    // The view is fetched from the adapter again each time rather than kept, so the checks apply
    // to the one now in use.
    ASSERT_TRUE(ElapseUntilHolds([&] { return banner->BannerView()->IsLoaded(); }));
    Elapse(1);
    ASSERT_TRUE(banner->BannerView()->IsCollapsible());
    banner->BannerView()->Click();
    Elapse(1);
    // The first impression belongs to the plain load; the other three events belong to the
    // collapsible one.
    EXPECT_EQ(EventNames(), (Strings{"ad_impression", "collap_banner_show_success", "ad_impression",
                                     "collap_banner_click"}));
    EXPECT_EQ(Event("collap_banner_show_success").parameters,
              (Parameters{{"ad_platform", "Admob"}, {"placement", "home"}}));
    for (const auto& impression : EventsNamed("ad_impression"))
        EXPECT_EQ(impression.parameters, Impression("admob-banner", "banner", "default_banner"));
    // One revenue record per impression, for the plain load and the collapsible one alike.
    EXPECT_EQ(Attribution("ad_revenue").size(), 2u);
    EXPECT_EQ(offMain.load(), 0);
}

TEST_F(OnScreenAdEventsTest, AnMrecReportsItsShowAndImpressionWithItsPlacementAndItsClick) {
    UseSettings(
        R"({"_mrec": {"android": [{"adPlatform": "Admob"}]}, "_admob": {"android": {"mrec": "admob-mrec"}}})");
    auto* facade = root->AddComponent<TRXMrecAd>();
    // Placed at a point instead of a named position. The placement shop must reach both the show
    // event and the impression, unlike the banner's.
    facade->PushMrecAppearance(Owner("Shop"), AdPoint{10, 300}, true, true, "shop");
    auto* mrec = dynamic_cast<AdmobMrecAd*>(facade->CurrentAdapter());
    ASSERT_NE(mrec, nullptr);
    WatchThreads(*mrec);
    ASSERT_TRUE(ElapseUntilHolds([&] { return mrec->MrecBannerView()->IsLoaded(); }));
    Elapse(1);
    mrec->MrecBannerView()->Click();
    Elapse(1);
    EXPECT_EQ(EventNames(), (Strings{"mrec_show_success", "ad_impression", "mrec_click"}));
    EXPECT_EQ(Event("mrec_show_success").parameters,
              (Parameters{{"ad_platform", "Admob"}, {"placement", "shop"}}));
    EXPECT_EQ(Event("ad_impression").parameters, Impression("admob-mrec", "mrec", "shop"));
    EXPECT_EQ(offMain.load(), 0);
}

TEST_F(OnScreenAdEventsTest, ANativeOverlayReportsItsShowAndImpressionWithItsPlacementAndItsClick) {
    // Uses the default settings, where the overlay's unit id is admob-native, the name expected in
    // the impression.
    auto* facade = root->AddComponent<TRXNativeOverlayAd>();
    facade->PushAdAppearance(Owner("Pause"), AdPosition::Bottom, NativeOverlaySize::Medium,
                             engine::Color(0.29f, 0.76f, 0.17f, 1.0f), engine::Color::White(), true, "pause");
    auto* overlay = dynamic_cast<AdmobNativeOverlayAd*>(facade->CurrentAdapter());
    ASSERT_NE(overlay, nullptr);
    WatchThreads(*overlay);
    // The adapter has no ad object until a load succeeds, so its presence marks the load; the
    // following Elapse lets the show events arrive.
    ASSERT_TRUE(ElapseUntilHolds([&] { return overlay->NativeOverlayAd() != nullptr; }));
    Elapse(1);
    overlay->NativeOverlayAd()->Click();
    Elapse(1);
    EXPECT_EQ(EventNames(),
              (Strings{"native_overlay_show_success", "ad_impression", "native_overlay_click"}));
    EXPECT_EQ(Event("native_overlay_show_success").parameters,
              (Parameters{{"ad_platform", "Admob"}, {"placement", "pause"}}));
    EXPECT_EQ(Event("ad_impression").parameters, Impression("admob-native", "native_overlay", "pause"));
    EXPECT_EQ(offMain.load(), 0);
}

TEST_F(OnScreenAdEventsTest, EmptyUnitIdsFailThroughTheDispatcher) {
    // Replaces the default settings with an Admob section that names no units, so all three
    // adapters find no id to load.
    UseSettings(R"({"_admob": {"android": {}}})");
    auto banner = std::make_shared<AdmobBannerAd>();
    auto mrec = std::make_shared<AdmobMrecAd>();
    auto overlay = std::make_shared<AdmobNativeOverlayAd>();
    // Atomic so that a failure raised on a network thread would still be counted correctly, and
    // the thread check could then report it.
    std::atomic<int> failures{0};
    auto count = [&](auto*) { ++failures; };
    banner->OnAdLoadFailed().Add(count);
    mrec->OnAdLoadFailed().Add(count);
    overlay->OnAdLoadFailed().Add(count);
    WatchThreads(*banner);
    WatchThreads(*mrec);
    WatchThreads(*overlay);
    banner->Show(AdPosition::Bottom);
    mrec->Show(AdPosition::Center, "home");
    overlay->Show(AdPosition::Bottom, NativeOverlaySize::Small, engine::Color::Black(),
                  engine::Color::White(), "home");
    ASSERT_TRUE(ElapseUntilHolds([&] { return failures.load() == 3; }));
    // Lets more time pass after the third failure, so a repeated failure from one of the adapters
    // would push the count above 3.
    Elapse(1);
    EXPECT_EQ(failures.load(), 3);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_TRUE(EventNames().empty());
}

} // namespace
