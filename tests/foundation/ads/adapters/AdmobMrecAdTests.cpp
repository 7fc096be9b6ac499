/*
 * Checks where the AdMob MREC adapter places its view, when it makes a new one and which events it
 * raises. Show takes either a named position or a point, together with a placement name. A changed
 * position or point destroys the view and makes another, while a repeated one brings the existing
 * view back. Placement can be checked right after Show, but loads, impressions and clicks need
 * time to pass through Elapse.
 */
#include "foundation/ads/adapters/admob/AdmobMrecAd.h"

#include "engine/system/Screen.h"
#include "foundation/ads/OnScreenAdsFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace RerozevavFoundation::Ads;
using Strings = std::vector<std::string>;

namespace {

// One adapter serves a whole test, and its handlers write to the events list of the fixture.
class AdmobMrecAdTest : public OnScreenAdsFixture {
protected:
    void SetUp() override {
        OnScreenAdsFixture::SetUp();
        mrec = std::make_shared<AdmobMrecAd>();
        mrec->OnAdLoaded().Add([this](IMrecAdAdapter*) { events.push_back("loaded"); });
        mrec->OnAdLoadFailed().Add([this](IMrecAdAdapter*) { events.push_back("load failed"); });
        mrec->OnAdShowed().Add(
            [this](IMrecAdAdapter*, std::string placement) { events.push_back("showed " + placement); });
        mrec->OnAdClick().Add([this](IMrecAdAdapter*) { events.push_back("clicked"); });
    }
    void TearDown() override {
        // The adapter goes before the base fixture is torn down.
        mrec.reset();
        OnScreenAdsFixture::TearDown();
    }
    std::shared_ptr<sdk::SecondNetworkBannerView> View() const { return mrec->MrecBannerView(); }

    std::shared_ptr<AdmobMrecAd> mrec;
    Strings events;
};

// The side positions have no counterpart in the SDK, so the adapter works out a point itself. X is
// a signed offset from the centre: 1080 / 4 = 270, negative for left. Y is 1920 / 2 = 960.
TEST_F(AdmobMrecAdTest, CentreLeftAndRightSitAQuarterScreenOffTheCentreHalfwayDown) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(420); // scale 2.625
    struct Case {
        AdPosition position;
        int x, y;
    };
    for (const Case c : {Case{AdPosition::CenterLeft, -270, 960}, Case{AdPosition::CenterRight, 270, 960}}) {
        mrec->Show(c.position, "home");
        ASSERT_TRUE(View()->HasCustomPosition());
        EXPECT_EQ(View()->X(), c.x);
        EXPECT_EQ(View()->Y(), c.y);
        // At scale 420 / 160 = 2.625 the view of 300 by 250 units measures 787.5 by 656.25 pixels.
        EXPECT_FLOAT_EQ(mrec->WidthInPixels(), 787.5f) << "measured from the view";
        EXPECT_FLOAT_EQ(mrec->HeightInPixels(), 656.25f);
    }
}

TEST_F(AdmobMrecAdTest, StandardPositionsUseTheSdksAndAreNotMeasured) {
    mrec->Show(AdPosition::TopRight, "home");
    EXPECT_FALSE(View()->HasCustomPosition());
    EXPECT_EQ(View()->Position(), sdk::SecondNetworkAdPosition::TopRight);
    // Custom through the overload without a point has nothing to place the view by, so it is
    // centred.
    mrec->Show(AdPosition::Custom, "home");
    EXPECT_EQ(View()->Position(), sdk::SecondNetworkAdPosition::Center) << "no standard place for Custom";
    // The size stays 0 for standard positions even with a view on screen, so callers cannot rely
    // on it for layout there.
    EXPECT_FLOAT_EQ(mrec->WidthInPixels(), 0.0f);
    EXPECT_FLOAT_EQ(mrec->HeightInPixels(), 0.0f);
}

TEST_F(AdmobMrecAdTest, AnotherPositionOrPointMakesTheViewAgainAndTheSameOneOnlyShowsIt) {
    mrec->Show(AdPosition::Top, "home");
    auto view = View();
    mrec->Hide();
    EXPECT_FALSE(view->IsVisible());
    // The placement changes from "home" to "shop", but it plays no part in the choice between
    // keeping and remaking the view.
    mrec->Show(AdPosition::Top, "shop");
    EXPECT_EQ(View(), view);
    EXPECT_TRUE(view->IsVisible());

    struct Step {
        const char* name;
        bool custom;
        AdPosition position;
        AdPoint point;
        bool remade;
    };
    // The steps build on each other: each starts from the view the last one left, the first from
    // the Top view above. Reordering them changes the expected results. One unit in y, from 40 to
    // 41, is enough for a new view.
    const Step steps[] = {{"to a point", true, AdPosition::Custom, {20, 40}, true},
                          {"the same point", true, AdPosition::Custom, {20, 40}, false},
                          {"another point", true, AdPosition::Custom, {20, 41}, true},
                          {"back to a position", false, AdPosition::Bottom, {}, true},
                          {"the same position", false, AdPosition::Bottom, {}, false}};
    for (const Step& step : steps) {
        // The old view is held across the Show, so the loop can check both that the adapter has
        // moved to another view and that the old one was destroyed.
        view = View();
        if (step.custom)
            mrec->Show(step.point, "shop");
        else
            mrec->Show(step.position, "shop");
        EXPECT_EQ(View() != view, step.remade) << step.name;
        EXPECT_EQ(view->IsDestroyed(), step.remade) << step.name;
        if (step.custom) {
            EXPECT_EQ(View()->X(), step.point.x) << step.name;
            EXPECT_EQ(View()->Y(), step.point.y) << step.name;
        }
    }
}

TEST_F(AdmobMrecAdTest, TheViewsNoticesBecomeTheContractsEventsWithTheCurrentPlacement) {
    mrec->Show(AdPoint{10, 10}, "home");
    Elapse(1);
    View()->Click();
    Elapse(0.5);
    mrec->Destroy();
    EXPECT_EQ(View(), nullptr);
    // The unit is switched to no fill after the first load, so just the second one fails. It
    // raises no "showed shop", as nothing was displayed.
    SecondNetworkUnit("admob-mrec", NoFillSecond());
    mrec->Show(AdPosition::Center, "shop");
    Elapse(1);
    EXPECT_EQ(events, (Strings{"loaded", "showed home", "clicked", "load failed"}));
}

} // namespace
