/*
 * Follows a rewarded placement from Show to its single outcome: not available, failed to show, or
 * closed with or without the reward. Its hooks and its four public events all write into the
 * fixture's journal, together with the analytics events, so each test compares one ordered list.
 * Tests script the mediation unit, load through the facade, show, step frames and close the ad on
 * the fake ad screen.
 */
#include "foundation/ads/controllers/BaseShowRewardedController.h"

#include "PlacementFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/web/Web.h"

#include <functional>

using RerozevavFoundation::Ads::Impl::BaseShowRewardedController;

namespace {

class RecordingRewarded : public BaseShowRewardedController {
public:
    // Does nothing until SetUp assigns the journal writer, so a hook called earlier does not hit
    // an empty std::function.
    std::function<void(const std::string&)> note = [](const std::string&) {};

protected:
    void OnPreAdsShowing() override { note("OnPreAdsShowing"); }
    void OnPostAdsShowing() override { note("OnPostAdsShowing"); }
    void OnNoInternetConnection() override { note("OnNoInternetConnection"); }
};

class BaseShowRewardedControllerTest : public PlacementFixture {
protected:
    void SetUp() override {
        PlacementFixture::SetUp();
        screen = world().CreateObject("PopupLose");
        placement = screen->AddComponent<RecordingRewarded>();
        placement->SetPlacement("revive");
        placement->note = [this](const std::string& what) { Note(what); };
        placement->OnRewardedAdsNotAvailable().AddListener([this] { Note("not available"); });
        placement->OnRewardedAdsStart().AddListener([this] { Note("start"); });
        placement->OnRewardedAdsFailedToShow().AddListener([this] { Note("failed to show"); });
        placement->OnRewardedAdsClosed().AddListener(
            [this](bool rewarded) { Note(rewarded ? "closed rewarded" : "closed unrewarded"); });
    }
    void LoadAd(const sdk::MediationUnitScenario& unit = {}) {
        OnlyMediationFills();
        // The unit is scripted before the first Rewarded() call, which creates and initialises the
        // facade. The default scenario loads, shows and grants the reward.
        MediationUnit(MaxRewarded, unit);
        ASSERT_TRUE(FramesUntil([&] { return Rewarded().IsAdLoaded(); }));
        ClearJournal();
    }
    // Parameters are compared as a vector, so the order here has to match the order in which the
    // placement sends them.
    static Parameters WillShow(const char* hasAds, const char* network, const char* hasInternet) {
        return {{"has_ads", hasAds},
                {"network", network},
                {"placement", "revive"},
                {"has_internet", hasInternet}};
    }

    engine::SceneObject* screen = nullptr;
    RecordingRewarded* placement = nullptr;
};

TEST_F(BaseShowRewardedControllerTest, OfflineNotAvailableComesFirstThenTheReportThenTheNoInternetHook) {
    struct Case {
        bool loaded;
        const char* hasAds;
        const char* network;
    };
    // The case without an ad must run first, since a loaded ad would stay for the next one.
    // Reachability is put back at the end of each pass so that LoadAd in the second pass runs
    // online.
    for (const Case c : {Case{false, "False", "none"}, Case{true, "True", "MediatedNetwork"}}) {
        SCOPED_TRACE(c.hasAds);
        if (c.loaded) LoadAd();
        ClearJournal();
        engine::Web::SetReachability(engine::NetworkReachability::NotReachable);
        placement->Show();
        // Offline, the caller is answered and the post hook runs before the report. Online without
        // an ad, the report goes first. A loaded ad changes only the parameters, not the order.
        EXPECT_EQ(Journal(), (Strings{"not available", "OnPostAdsShowing", "event:will_show_rewarded",
                                      "OnNoInternetConnection"}));
        EXPECT_EQ(LastParameters("will_show_rewarded"), WillShow(c.hasAds, c.network, "False"));
        EXPECT_FALSE(sdk::AdScreen::IsShowing());
        engine::Web::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
}

TEST_F(BaseShowRewardedControllerTest, OnlineWithoutAnAdItReportsThenIsNotAvailable) {
    NothingFills();
    Rewarded();
    Seconds(1);
    ClearJournal();
    placement->Show();
    EXPECT_EQ(Journal(), (Strings{"event:will_show_rewarded", "not available", "OnPostAdsShowing"}));
    EXPECT_EQ(LastParameters("will_show_rewarded"), WillShow("False", "none", "True"));
}

TEST_F(BaseShowRewardedControllerTest, AWatchedAdStartsReportsAndClosesWithTheReward) {
    LoadAd();
    placement->Show();
    // No frame has passed yet, so the pre hook, the start event and the report all happen inside
    // Show; the ad itself reaches the screen within the next two frames.
    EXPECT_EQ(Journal(), (Strings{"OnPreAdsShowing", "start", "event:will_show_rewarded"}));
    EXPECT_EQ(LastParameters("will_show_rewarded"), WillShow("True", "MediatedNetwork", "True"));
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(sdk::AdScreen::Showing()->placement, "revive");
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(3);
    EXPECT_EQ(Journal(),
              (Strings{"OnPreAdsShowing", "start", "event:will_show_rewarded", "event:rewarded_show_success",
                       "event:ad_impression", "closed rewarded", "OnPostAdsShowing"}));
}

TEST_F(BaseShowRewardedControllerTest, AnAdClosedEarlyClosesWithoutTheReward) {
    sdk::MediationUnitScenario unit;
    // The reward is due after 30 s and the ad is closed after about 2 s, so the closed event
    // carries false.
    unit.rewardAfterSeconds = 30;
    LoadAd(unit);
    placement->Show();
    Seconds(2);
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(3);
    const Strings journal = Journal();
    // Guards the iterator arithmetic below: end() - 2 is undefined on a shorter vector.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ((Strings{journal.end() - 2, journal.end()}),
              (Strings{"closed unrewarded", "OnPostAdsShowing"}));
}

TEST_F(BaseShowRewardedControllerTest, AnAdThatFailsToShowEndsInFailedToShow) {
    sdk::MediationUnitScenario unit;
    unit.showFails = true;
    LoadAd(unit);
    placement->Show();
    Frames(3);
    // Loading succeeded, so "start" is already out when the show fails. The attempt then ends in
    // "failed to show", with no closed event, and the post hook still runs.
    EXPECT_EQ(Journal(), (Strings{"OnPreAdsShowing", "start", "event:will_show_rewarded", "failed to show",
                                  "OnPostAdsShowing"}));
}

TEST_F(BaseShowRewardedControllerTest, AMissingPlacementIsLoggedAndTheShowGoesOn) {
    LoadAd();
    placement->SetPlacement("");
    placement->Show();
    EXPECT_TRUE(log.Contains("Rewarded placement is not set for PopupLose"));
    // The timeline equals that of a failed show, but no frame is stepped: the refusal comes back
    // during Show.
    EXPECT_EQ(Journal(), (Strings{"OnPreAdsShowing", "start", "event:will_show_rewarded", "failed to show",
                                  "OnPostAdsShowing"}))
        << "the facade refuses an empty placement at once";
}

TEST_F(BaseShowRewardedControllerTest, APlacementDestroyedWhileItsAdShowsHearsNothing) {
    LoadAd();
    placement->Show();
    Frames(2);
    // The ad outlives its placement here. After one frame for the destruction and a cleared
    // journal, an empty journal proves that the close triggers no hook, listener or analytics
    // event, while the facade still ends its own showing state.
    world().Destroy(screen);
    Frames(1);
    ClearJournal();
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(Rewarded().IsShowing());
}

} // namespace
