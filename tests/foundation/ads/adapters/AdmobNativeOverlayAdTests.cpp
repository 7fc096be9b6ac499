/*
 * Checks the AdMob native overlay adapter, which works in two stages: an ad is loaded first and
 * then rendered in a template with a position, size and colours. Show starts a load when no ad is
 * held, renders the ad when its look is new or changed, and otherwise just makes it visible. A
 * Show made during a load is carried out when the ad arrives, unless Hide comes in between. A
 * rendered ad also ages, and the Show that finds it older than 60 seconds replaces it.
 */
#include "foundation/ads/adapters/admob/AdmobNativeOverlayAd.h"

#include "engine/system/Screen.h"
#include "foundation/ads/OnScreenAdsFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace RerozevavFoundation::Ads;
using Strings = std::vector<std::string>;

namespace {

// Supplies default colours and a placement, so that a test names just what it varies.
class AdmobNativeOverlayAdTest : public OnScreenAdsFixture {
protected:
    static constexpr engine::Color Green{0.29f, 0.76f, 0.17f, 1.0f};
    static constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

    void SetUp() override {
        OnScreenAdsFixture::SetUp();
        overlay = std::make_shared<AdmobNativeOverlayAd>();
        overlay->OnAdLoaded().Add([this](INativeOverlayAdAdapter*) { events.push_back("loaded"); });
        overlay->OnAdLoadFailed().Add([this](INativeOverlayAdAdapter*) { events.push_back("load failed"); });
        overlay->OnAdShowed().Add([this](INativeOverlayAdAdapter*, std::string placement) {
            events.push_back("showed " + placement);
        });
        overlay->OnAdClicked().Add([this](INativeOverlayAdAdapter*) { events.push_back("clicked"); });
        overlay->OnAdRendered().Add([this](INativeOverlayAdAdapter*) { events.push_back("rendered"); });
    }
    void TearDown() override {
        overlay.reset();
        OnScreenAdsFixture::TearDown();
    }
    void Show(AdPosition position, NativeOverlaySize size, const std::string& placement = "home",
              engine::Color background = Green, engine::Color text = White) {
        overlay->Show(position, size, background, text, placement);
    }
    // Null until a first load succeeds, and again from the Show that drops an expired ad until its
    // replacement arrives.
    std::shared_ptr<sdk::SecondNetworkNativeOverlayAd> Ad() const { return overlay->NativeOverlayAd(); }
    // Counts at the SDK for the ad unit, not per adapter.
    static int Loads() { return sdk::SecondNetworkSdk::Get().LoadCount("admob-native"); }

    std::shared_ptr<AdmobNativeOverlayAd> overlay;
    Strings events;
};

TEST_F(AdmobNativeOverlayAdTest, TheFirstShowLoadsAndTheAdIsDrawnFromTheTemplateOfItsSize) {
    engine::Screen::SetDpi(320); // scale 2
    Show(AdPosition::Top, NativeOverlaySize::Medium);
    // The second Show comes while the first load is running, and the load count below proves that
    // it joins that load.
    Show(AdPosition::Top, NativeOverlaySize::Medium);
    EXPECT_TRUE(overlay->IsAdLoading());
    Elapse(1);
    EXPECT_EQ(Loads(), 1) << "one load while one is running";
    ASSERT_NE(Ad(), nullptr);
    EXPECT_EQ(Ad()->Options().mediaAspectRatio, sdk::SecondNetworkMediaAspectRatio::Landscape);
    EXPECT_EQ(Ad()->Options().adChoicesPlacement, sdk::SecondNetworkAdChoicesPlacement::TopRight);
    const sdk::SecondNetworkNativeTemplateStyle style = Ad()->Style();
    EXPECT_EQ(style.templateId, "medium");
    // The caller's two colours go to the call-to-action button. The main background is white
    // whatever the caller passes.
    EXPECT_EQ(style.mainBackgroundColor, engine::Color::White());
    EXPECT_EQ(style.callToActionBackgroundColor, Green);
    EXPECT_EQ(style.callToActionTextColor, White);
    EXPECT_FLOAT_EQ(style.callToActionFontSize, 19.0f);
    EXPECT_TRUE(style.callToActionBold);
    EXPECT_EQ(Ad()->Position(), sdk::SecondNetworkAdPosition::Top);
    EXPECT_TRUE(Ad()->IsVisible());
    EXPECT_FLOAT_EQ(overlay->HeightInPixels(), 800.0f) << "400 units at scale 2";
    Elapse(0.5);
    // "rendered" stands before "loaded" because a Show was already waiting when the ad arrived.
    // The impression that raises "showed" follows later.
    EXPECT_EQ(events, (Strings{"rendered", "loaded", "showed home"}));

    // A new size and position apply to the held ad during the call, with no wait. The small
    // template is 100 units high, so 200 pixels at scale 2.
    Show(AdPosition::BottomLeft, NativeOverlaySize::Small);
    EXPECT_EQ(Ad()->Style().templateId, "small");
    EXPECT_FLOAT_EQ(Ad()->Style().callToActionFontSize, 16.0f);
    EXPECT_EQ(Ad()->Position(), sdk::SecondNetworkAdPosition::BottomLeft);
    EXPECT_FLOAT_EQ(overlay->HeightInPixels(), 200.0f);
}

TEST_F(AdmobNativeOverlayAdTest, TheSameLookOnlyShowsTheRenderedAdAndAnyChangeRendersItAgain) {
    Show(AdPosition::Bottom, NativeOverlaySize::Small);
    Elapse(1);
    ASSERT_EQ(Ad()->RenderCount(), 1);
    // Hiding keeps the rendering, so the same look can come back without a second render.
    overlay->Hide();
    EXPECT_FALSE(Ad()->IsVisible());
    Show(AdPosition::Bottom, NativeOverlaySize::Small);
    EXPECT_TRUE(Ad()->IsVisible());
    EXPECT_EQ(Ad()->RenderCount(), 1) << "same position, size and colours";

    struct Change {
        const char* name;
        AdPosition position;
        NativeOverlaySize size;
        engine::Color background, text;
    };
    // Each row keeps the changes of the rows before it and alters one more thing, so every render
    // has a single cause. The last row changes nothing but the alpha of the text colour.
    const Change changes[] = {
        {"position", AdPosition::Top, NativeOverlaySize::Small, Green, White},
        {"size", AdPosition::Top, NativeOverlaySize::Medium, Green, White},
        {"background", AdPosition::Top, NativeOverlaySize::Medium, engine::Color::Red(), White},
        {"text colour", AdPosition::Top, NativeOverlaySize::Medium, engine::Color::Red(),
         White.WithAlpha(0.5f)}};
    int renders = 1;
    for (const Change& change : changes) {
        Show(change.position, change.size, "home", change.background, change.text);
        // The expected count goes from 2 to 5 over the four changes, while the single load shows
        // that the same ad is drawn each time.
        EXPECT_EQ(Ad()->RenderCount(), ++renders) << change.name;
    }
    EXPECT_EQ(Loads(), 1);
}

TEST_F(AdmobNativeOverlayAdTest, AnOverlayHiddenWhileItsFirstAdLoadsStaysHiddenAndTheNextShowRendersIt) {
    Show(AdPosition::Bottom, NativeOverlaySize::Medium);
    // Hide during the load cancels the waiting render but not the load itself, so the ad is kept
    // without being drawn and just "loaded" is raised.
    overlay->Hide();
    Elapse(1);
    ASSERT_NE(Ad(), nullptr);
    EXPECT_FALSE(Ad()->IsRendered());
    EXPECT_FALSE(Ad()->IsVisible());
    EXPECT_EQ(events, Strings{"loaded"});
    // The held ad is rendered at once, and the impression carries the placement of this Show, not
    // the "home" of the one that was hidden.
    Show(AdPosition::Bottom, NativeOverlaySize::Medium, "shop");
    EXPECT_TRUE(Ad()->IsRendered());
    EXPECT_TRUE(Ad()->IsVisible());
    Elapse(0.5);
    EXPECT_EQ(events, (Strings{"loaded", "rendered", "showed shop"}));
}

TEST_F(AdmobNativeOverlayAdTest, ARenderedAdOlderThanTheRefreshIntervalIsReplacedOnTheNextShow) {
    Show(AdPosition::Bottom, NativeOverlaySize::Small);
    Elapse(1);
    const auto first = Ad();
    ElapseUntil(59);
    // This Show does not renew the ad. If it did, the ad would be 4 seconds old at second 63 and
    // would not be replaced below.
    Show(AdPosition::Bottom, NativeOverlaySize::Small);
    EXPECT_EQ(Ad(), first) << "not older than 60 seconds";
    ElapseUntil(63);
    EXPECT_EQ(Ad(), first) << "nothing happens before a show";
    // The old ad is destroyed within the call, before its successor is there, so nothing is on
    // screen until the new load ends.
    Show(AdPosition::Bottom, NativeOverlaySize::Small);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_TRUE(overlay->IsAdLoading());
    Elapse(1);
    ASSERT_NE(Ad(), nullptr);
    EXPECT_NE(Ad(), first);
    EXPECT_TRUE(Ad()->IsVisible()) << "rendered as the show asked";
    EXPECT_EQ(Loads(), 2);
}

TEST_F(AdmobNativeOverlayAdTest, AnAdNeverRenderedDoesNotExpire) {
    Show(AdPosition::Bottom, NativeOverlaySize::Small);
    // Hiding before the ad arrives is what leaves it loaded but never rendered.
    overlay->Hide();
    Elapse(1);
    const auto held = Ad();
    // The ad has been held for about 99 seconds, well over the 60 that would expire a rendered
    // one, and the next Show still uses it.
    ElapseUntil(100);
    Show(AdPosition::Bottom, NativeOverlaySize::Small);
    EXPECT_EQ(Ad(), held);
    EXPECT_TRUE(held->IsRendered());
}

TEST_F(AdmobNativeOverlayAdTest, ALoadFailureIsReportedAndTheNextShowLoadsAgain) {
    sdk::SecondNetworkUnitScenario unit;
    unit.failFirstLoads = 1;
    SecondNetworkUnit("admob-native", unit);
    Show(AdPosition::Bottom, NativeOverlaySize::Small);
    Elapse(1);
    EXPECT_EQ(Ad(), nullptr);
    // The failure has to clear the loading state, or the next Show would take the load as still
    // running and never start another.
    EXPECT_FALSE(overlay->IsAdLoading());
    Show(AdPosition::Bottom, NativeOverlaySize::Small);
    Elapse(1);
    ASSERT_NE(Ad(), nullptr);
    Ad()->Click();
    Elapse(0.5);
    EXPECT_EQ(events, (Strings{"load failed", "rendered", "loaded", "showed home", "clicked"}));
}

} // namespace
