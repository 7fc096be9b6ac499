/*
 * Checks when a placement may show an app-open ad and that its caller is answered through
 * OnAdClosed even if nothing shows. A refusal by the subclass, the eligibility guard, a recent
 * interstitial or another fullscreen ad answers at once without a report. Past those gates
 * will_show_aoa is reported first; then a loaded ad is shown and answered after its close, and a
 * missing one is answered at once. The journal holds analytics events and the answer together, so
 * one comparison checks their order.
 */
#include "foundation/ads/controllers/BaseShowAoaController.h"

#include "PlacementFixture.h"
#include "engine/core/SceneObject.h"
#include "sdk/platform/DeviceUtility.h"

using RerozevavFoundation::Ads::Impl::BaseShowAoaController;

namespace {

class SwitchableAoa : public BaseShowAoaController {
public:
    bool wanted = true;
    bool ShouldShowAoa() const override { return wanted; }
};

class BaseShowAoaControllerTest : public PlacementFixture {
protected:
    void SetUp() override {
        PlacementFixture::SetUp();
        placement = world().CreateObject("Loading")->AddComponent<SwitchableAoa>();
        placement->SetPlacement("app_open");
        placement->OnAdClosed().AddListener([this] { Note("closed"); });
    }
    void LoadAd() {
        OnlyMediationFills();
        ASSERT_TRUE(FramesUntil([&] { return AppOpen().IsAdLoaded(); }));
        // Clearing removes what was noted while loading, so that a test's journal starts with its
        // own call to ShowIfAvailable().
        ClearJournal();
    }
    // Shows a mediation interstitial through its facade and closes it at wall-clock second `closedAt`.
    void CloseInterstitialAt(double closedAt) {
        ASSERT_TRUE(FramesUntil([&] { return Interstitial().IsAdLoaded(); }));
        Interstitial().Show("level_end", [](bool) {});
        Frames(2);
        // The clock is moved while the ad is on screen and before it closes, so the timestamp
        // checked below is that of the close, not of the opening. The wait before an app-open ad
        // is counted from it.
        wallClock().SetNowUnixSeconds(closedAt);
        ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
        Frames(2);
        ASSERT_EQ(Interstitial().LastShowTimestamp(), closedAt);
        ClearJournal();
    }

    SwitchableAoa* placement = nullptr;
};

TEST_F(BaseShowAoaControllerTest, ALoadedAdIsReportedShownAndHeardBackOnceAfterItCloses) {
    LoadAd();
    placement->ShowIfAvailable();
    EXPECT_EQ(Journal(), Strings{"event:will_show_aoa"});
    EXPECT_EQ(LastParameters("will_show_aoa"), (Parameters{{"has_ads", "True"},
                                                           {"network", "MediatedNetwork"},
                                                           {"placement", "app_open"},
                                                           {"has_internet", "True"}}));
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(sdk::AdScreen::Showing()->placement, "app_open");
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(2);
    EXPECT_EQ(Journal(),
              (Strings{"event:will_show_aoa", "event:aoa_show_success", "event:ad_impression", "closed"}));
}

TEST_F(BaseShowAoaControllerTest, WithoutALoadedAdItReportsAndAnswersAtOnce) {
    NothingFills();
    AppOpen();
    // The facade gets time to try its loads without success, and whatever was noted meanwhile is
    // cleared.
    Seconds(5);
    ClearJournal();
    placement->ShowIfAvailable();
    EXPECT_EQ(Journal(), (Strings{"event:will_show_aoa", "closed"}));
    EXPECT_EQ(LastParameters("will_show_aoa")[0], (sdk::AnalyticsParameter{"has_ads", "False"}));
    EXPECT_EQ(LastParameters("will_show_aoa")[1], (sdk::AnalyticsParameter{"network", "none"}));
}

TEST_F(BaseShowAoaControllerTest, ThreeSecondsAfterAnInterstitialNothingShowsFourSecondsAfterItMay) {
    LoadAd();
    CloseInterstitialAt(8000);
    // Seconds since the close are 0, 3, -3 and 4: the first three are gated, including the clock
    // set back to before the close, and 4 is let through. That case comes last because it leaves
    // an ad on screen, which would block the others.
    const std::pair<double, bool> cases[] = {{8000, false}, {8003, false}, {7997, false}, {8004, true}};
    for (const auto& [now, shown] : cases) {
        SCOPED_TRACE(now);
        wallClock().SetNowUnixSeconds(now);
        ClearJournal();
        placement->ShowIfAvailable();
        if (shown) {
            EXPECT_EQ(Journal(), Strings{"event:will_show_aoa"});
            EXPECT_TRUE(AppOpen().IsShowing());
        } else {
            EXPECT_EQ(Journal(), Strings{"closed"}) << "gated: no report, an answer at once";
            EXPECT_FALSE(AppOpen().IsShowing());
        }
    }
}

TEST_F(BaseShowAoaControllerTest, NothingShowsOverAnotherFullscreenAd) {
    LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return Rewarded().IsAdLoaded(); }));
    Rewarded().Show(
        "revive", [] {}, [](bool) {});
    // The app-open ad is loaded and the rewarded ad is on screen by now, so only the latter can be
    // the reason for the refusal.
    Frames(2);
    ClearJournal();
    placement->ShowIfAvailable();
    EXPECT_EQ(Journal(), Strings{"closed"});
    EXPECT_EQ(sdk::AdScreen::Showing()->format, "rewarded");
}

TEST_F(BaseShowAoaControllerTest, TheSubclassAndTheEligibilityGuardCanRefuse) {
    LoadAd();
    // An ad stays loaded throughout, so the refusals come first from the subclass's hook and then,
    // with the hook agreeing again, from the guard.
    placement->wanted = false;
    placement->ShowIfAvailable();
    EXPECT_EQ(Journal(), Strings{"closed"});

    placement->wanted = true;
    sdk::DeviceUtility::SetVpnActive(true);
    wallClock().Advance(11); // the guard asks the device again after 10 s
    ClearJournal();
    placement->ShowIfAvailable();
    EXPECT_EQ(Journal(), Strings{"closed"}) << "not while a VPN is on";
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
}

TEST_F(BaseShowAoaControllerTest, WithoutAnyFacadeTheCallerStillHearsBack) {
    // This test never calls AppOpen(), so the placement finds no facade. It reports and answers as
    // it does when no ad is loaded.
    placement->ShowIfAvailable();
    EXPECT_EQ(Journal(), (Strings{"event:will_show_aoa", "closed"}));
}

} // namespace
