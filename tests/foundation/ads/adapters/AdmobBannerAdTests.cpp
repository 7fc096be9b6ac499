/*
 * Checks the AdMob banner adapter: when it asks for a collapsible ad, when it reloads by itself,
 * where it sits and how high it is. Show either keeps the current view or replaces it with a new
 * one, so the tests compare view pointers to tell a reload from a plain show. An impression or a
 * load failure plans a refresh 60 seconds ahead, and hiding, pausing or destroying the banner
 * decides what becomes of it. The adapter uses two measures of time, frames for the running wait
 * and the device clock for the age of a load, and FramesFor moves the first without the second.
 */
#include "foundation/ads/adapters/admob/AdmobBannerAd.h"

#include "engine/system/Screen.h"
#include "foundation/ads/OnScreenAdsFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace RerozevavFoundation::Ads;
using Strings = std::vector<std::string>;
using Extras = std::map<std::string, std::string>;

namespace {

// Holds one banner at a time and the list of its events. Tests with several cases call NewBanner
// for each, so timers, load counts and events start afresh.
class AdmobBannerAdTest : public OnScreenAdsFixture {
protected:
    static constexpr const char* Unit = "admob-banner";

    void SetUp() override {
        OnScreenAdsFixture::SetUp();
        NewBanner();
    }
    void TearDown() override {
        // The adapter is released while the base fixture is still set up, and the base is torn
        // down after it.
        banner.reset();
        OnScreenAdsFixture::TearDown();
    }

    // A fresh adapter in place of the last one, its events recorded from now on.
    void NewBanner() {
        // The old banner is destroyed before the list is cleared, so anything it raises on the way
        // out does not count for the new one.
        if (banner) banner->Destroy();
        events.clear();
        banner = std::make_shared<AdmobBannerAd>();
        banner->OnAdLoaded().Add([this](IBannerAdAdapter*) { events.push_back("loaded"); });
        banner->OnAdLoadFailed().Add([this](IBannerAdAdapter*) { events.push_back("load failed"); });
        banner->OnAdShowed().Add([this](IBannerAdAdapter*) { events.push_back("showed"); });
        banner->OnAdClick().Add([this](IBannerAdAdapter*) { events.push_back("clicked"); });
        banner->OnCollapsibleShowed().Add(
            [this](IBannerAdAdapter*) { events.push_back("collapsible showed"); });
        banner->OnCollapsibleClick().Add(
            [this](IBannerAdAdapter*) { events.push_back("collapsible clicked"); });
    }

    std::shared_ptr<sdk::SecondNetworkBannerView> View() const { return banner->BannerView(); }
    // Empty extras mean either a plain request or no view at all, so a test that expects none
    // should also make sure that a view exists.
    Extras LastExtras() const { return View() ? View()->LastRequest().extras : Extras{}; }
    // Loads asked of the SDK by the adapter.
    int Loads() const { return banner->LoadCount(); }

    std::shared_ptr<AdmobBannerAd> banner;
    Strings events;
};

// The flag on Show is a wish, not an order: the adapter decides by the time since the last request
// and the age of the loaded banner whether to act on it.
TEST_F(AdmobBannerAdTest, ACollapsibleRequestIsMadeAtMostEvery30SecondsAndNeverOnTheFirstLoad) {
    banner->Show(AdPosition::Bottom, true);
    EXPECT_EQ(LastExtras(), Extras{}) << "the first load is a plain request";
    ElapseUntil(1);
    ASSERT_TRUE(View()->IsLoaded());
    const auto first = View();

    ElapseUntil(20);
    banner->Show(AdPosition::Bottom, true);
    EXPECT_EQ(View(), first) << "20 seconds are not more than 30: no new request, no reload";
    EXPECT_EQ(Loads(), 1);

    // Second 40 is past the 30 second spacing, and the banner loaded at second 1 is 39 seconds
    // old, so both conditions hold and the view is replaced.
    ElapseUntil(40);
    banner->Show(AdPosition::Bottom, true);
    EXPECT_NE(View(), first) << "a new request reloads the banner loaded at second 1";
    // The test's own shared pointer keeps the old view object alive, so its state can be read
    // after the adapter has let go of it.
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(LastExtras(), (Extras{{"collapsible", "bottom"}}));
    Elapse(1);
    EXPECT_TRUE(View()->IsCollapsible());
    // A collapsible banner reports its impression through its own event in place of "showed".
    EXPECT_EQ(events, (Strings{"loaded", "showed", "loaded", "collapsible showed"}));
}

TEST_F(AdmobBannerAdTest, ANewCollapsibleRequestWaitsUntilTheLoadedBannerIsOlderThanFiveSeconds) {
    banner->Show(AdPosition::Top);
    ElapseUntil(30);
    // Destroying and showing again at second 30 gives a young banner at a time when the 30 second
    // spacing is about to be met. That separates the two conditions.
    banner->Destroy();
    banner->Show(AdPosition::Top); // loaded at second 30
    Elapse(1);
    ElapseUntil(33);
    const auto young = View();
    banner->Show(AdPosition::Top, true);
    EXPECT_EQ(View(), young) << "asked at second 33, but the banner is 3 seconds old";
    // At second 37 the banner is about 7 seconds old, more than 5. The request allowed at second
    // 33 was kept and not used up by the Show that could not act on it.
    ElapseUntil(37);
    banner->Show(AdPosition::Top, true);
    EXPECT_NE(View(), young) << "the request still waiting goes out once the banner is old enough";
    EXPECT_EQ(LastExtras(), (Extras{{"collapsible", "top"}}));
}

TEST_F(AdmobBannerAdTest, TheTimedRefreshReloadsAShownBannerAndAlwaysAsksCollapsibleWhenItWasShownSo) {
    struct Case {
        const char* name;
        bool collapsible;
        Extras refreshExtras;
    };
    // The first load is plain in both cases. What the refresh asks for follows the flag given to
    // Show and not the extras of the first request.
    const Case cases[] = {{"collapsible", true, {{"collapsible", "top"}}}, {"plain", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBanner();
        if (c.collapsible)
            banner->Show(AdPosition::Top, true);
        else
            banner->Show(AdPosition::Top);
        Elapse(1);
        ASSERT_TRUE(banner->IsRefreshPending()) << "an impression plans a refresh";
        const auto shown = View();
        // The check falls 1 + 58 = 59 seconds after the Show, and the next one at 62, so the
        // reload has to happen around the 60 second mark.
        Elapse(58);
        EXPECT_EQ(View(), shown) << "not before the interval";
        Elapse(3);
        EXPECT_NE(View(), shown) << "after 60 seconds of frames";
        EXPECT_EQ(LastExtras(), c.refreshExtras);
        const auto refreshed = View();
        Elapse(61);
        EXPECT_NE(View(), refreshed) << "every impression plans the next refresh";
        EXPECT_EQ(LastExtras(), c.refreshExtras);
        // One load from Show and two from refreshes make 3. The second round also expects 3, as
        // LoadCount belongs to the adapter and NewBanner brings a new one.
        EXPECT_EQ(Loads(), 3);
    }
}

TEST_F(AdmobBannerAdTest, ALoadFailureIsReportedAndRetriedByTheRefresh) {
    sdk::SecondNetworkUnitScenario unit;
    // Only the first load fails. The retry at the next refresh then succeeds, without another Show
    // from the caller.
    unit.failFirstLoads = 1;
    SecondNetworkUnit(Unit, unit);
    banner->Show(AdPosition::Bottom);
    Elapse(1);
    EXPECT_EQ(events, Strings{"load failed"});
    EXPECT_TRUE(banner->IsRefreshPending());
    Elapse(61);
    EXPECT_EQ(events, (Strings{"load failed", "loaded", "showed"}));
    EXPECT_EQ(Loads(), 2);
}

TEST_F(AdmobBannerAdTest, AHiddenOrDestroyedBannerIsNotRefreshed) {
    banner->Show(AdPosition::Bottom);
    Elapse(1);
    // The refresh planned by the impression is left to run out. The hidden state is what stops it
    // from loading, and no new refresh is planned after it.
    banner->Hide();
    EXPECT_FALSE(View()->IsVisible());
    Elapse(61);
    EXPECT_EQ(Loads(), 1) << "the wait ended without a reload";
    EXPECT_FALSE(banner->IsRefreshPending());

    // The banner is about 62 seconds old here, beyond the refresh interval, yet a Show at the same
    // position just makes it visible again.
    banner->Show(AdPosition::Bottom);
    EXPECT_EQ(Loads(), 1) << "shown again as it was";
    EXPECT_TRUE(View()->IsVisible());
    banner->Destroy();
    EXPECT_EQ(View(), nullptr);
    EXPECT_FALSE(banner->IsRefreshPending()) << "a destroy cancels the refresh";
}

TEST_F(AdmobBannerAdTest, ARefreshDueWhilePausedIsDroppedAndTheResumePlansTheRestOfTheInterval) {
    struct Case {
        double deviceSecondsSinceLoad; // at the resume
        double wait;                   // until the planned refresh
    };
    // The frames run on while the device clock stands still, so the two measures part.
    for (const Case c : {Case{20, 40}, Case{70, 1}}) {
        SCOPED_TRACE(c.deviceSecondsSinceLoad);
        NewBanner();
        banner->Show(AdPosition::Bottom);
        // FramesFor gets the banner its impression without moving the device clock, so the Advance
        // below alone sets the time since the load.
        FramesFor(1.5);
        ASSERT_TRUE(banner->IsRefreshPending());
        banner->PauseAutoRefresh();
        FramesFor(61);
        EXPECT_EQ(Loads(), 1) << "due while paused: no reload";
        EXPECT_FALSE(banner->IsRefreshPending());

        wallClock().Advance(c.deviceSecondsSinceLoad);
        banner->ResumeAutoRefresh();
        EXPECT_TRUE(banner->IsRefreshPending());
        // Half a second before the planned time there is still one load. The next call goes half a
        // second beyond it, at 40.5 or 1.5 seconds after the resume, and finds the second.
        FramesFor(c.wait - 0.5);
        EXPECT_EQ(Loads(), 1);
        FramesFor(1);
        EXPECT_EQ(Loads(), 2);
    }
}

TEST_F(AdmobBannerAdTest, AResumeWhileARefreshIsPendingLeavesItsTime) {
    banner->Show(AdPosition::Bottom);
    // The pause and resume happen at second 30, halfway through the wait. If the resume began a
    // full interval, the reload would come at second 90 and the check at second 62 would fail.
    Elapse(30);
    banner->PauseAutoRefresh();
    banner->ResumeAutoRefresh();
    Elapse(29);
    EXPECT_EQ(Loads(), 1);
    Elapse(3);
    EXPECT_EQ(Loads(), 2) << "the first refresh kept its time";
}

// The banner has its own mapping, unlike AdmobUtil::ConvertPosition: Center and BottomLeft both go
// to the top here.
TEST_F(AdmobBannerAdTest, TheBannerSitsAtTheBottomForBottomAndAtTheTopOtherwise) {
    const std::pair<AdPosition, sdk::SecondNetworkAdPosition> cases[] = {
        {AdPosition::Bottom, sdk::SecondNetworkAdPosition::Bottom},
        {AdPosition::Top, sdk::SecondNetworkAdPosition::Top},
        {AdPosition::Center, sdk::SecondNetworkAdPosition::Top},
        {AdPosition::BottomLeft, sdk::SecondNetworkAdPosition::Top}};
    for (const auto& [position, expected] : cases) {
        banner->Show(position);
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(View()->Position(), expected) << static_cast<int>(position);
        EXPECT_FALSE(View()->HasCustomPosition());
        EXPECT_TRUE(View()->IsVisible());
    }
    // Top, Center and BottomLeft end at the same place in the SDK, yet each loads anew. The
    // adapter compares the position asked for, not the place it maps to.
    EXPECT_EQ(Loads(), 4) << "each other position is a new view";
}

TEST_F(AdmobBannerAdTest, TheAdaptiveFlagAsksForAFullWidthBannerAndTheHeightFollowsTheView) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(320); // scale 2: 540 units wide
    struct Case {
        bool adaptive;
        float width, height; // pixels
    };
    // The wide banner spans all 540 units, and its 168 pixels are 84 units at scale 2. The fixed
    // one is 320 by 50 units, so 640 by 100 pixels.
    for (const Case c : {Case{true, 1080.0f, 168.0f}, Case{false, 640.0f, 100.0f}}) {
        SCOPED_TRACE(c.adaptive);
        // The settings are replaced before NewBanner, so the adapter is both made and shown under
        // the flag of its case.
        UseSettings(
            std::string(R"({"_admob": {"android": {"banner": "admob-banner"}}, "AdaptiveBannerEnabled": )") +
            (c.adaptive ? "true" : "false") + "}");
        NewBanner();
        EXPECT_FLOAT_EQ(banner->HeightInPixels(), 100.0f) << "50 units when made";
        banner->Show(AdPosition::Bottom);
        EXPECT_FLOAT_EQ(View()->GetWidthInPixels(), c.width);
        // The height is right straight after Show, before the ad has loaded, and loading does not
        // change it. A layout can therefore use it at once.
        EXPECT_FLOAT_EQ(banner->HeightInPixels(), c.height);
        Elapse(1);
        EXPECT_FLOAT_EQ(banner->HeightInPixels(), c.height);
        EXPECT_EQ(events, (Strings{"loaded", "showed"}));
    }
}

TEST_F(AdmobBannerAdTest, ClicksOnAPlainAndOnACollapsibleBannerAreTheirOwnEvents) {
    banner->Show(AdPosition::Bottom);
    Elapse(1);
    View()->Click();
    Elapse(0.5);
    // Second 35 is past the 30 second spacing, and the banner is older than 5 seconds, so the next
    // Show really loads a collapsible ad. Earlier, the click would land on the plain banner again.
    ElapseUntil(35);
    banner->Show(AdPosition::Bottom, true);
    Elapse(1);
    View()->Click();
    Elapse(0.5);
    EXPECT_EQ(events, (Strings{"loaded", "showed", "clicked", "loaded", "collapsible showed",
                               "collapsible clicked"}));
}

} // namespace
