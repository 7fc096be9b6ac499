/*
 * Runs one interstitial placement against scripted ad networks and compares the exact order of its
 * hooks, its finish event and its analytics events. The placement writes notes into the fixture's
 * journal, which slots in the events sent since the previous note, so a single list shows what
 * came before what. A typical test loads an ad, calls Show, steps through the break, closes the ad
 * on the fake ad screen and then reads the journal and LastShown. The facade exists only once
 * Interstitial() has been called, and LastShown follows the wall clock, so tests set that clock
 * before closing an ad.
 */
#include "foundation/ads/controllers/BaseShowInterstitialController.h"

#include "PlacementFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/ads/controllers/TRXAdBreakPanel.h"
#include "foundation/data/TRXData.h"
#include "sdk/platform/DeviceUtility.h"

#include <algorithm>
#include <functional>

using RerozevavFoundation::Ads::TRXAdBreakPanel;
using RerozevavFoundation::Ads::Impl::BaseShowInterstitialController;
using RerozevavFoundation::Data::TRXData;

namespace {

// A placement whose hooks write into the test's journal.
class RecordingInterstitial : public BaseShowInterstitialController {
public:
    // Starts as a callable that does nothing, because the component exists before SetUp assigns
    // the journal writer, and calling an empty std::function throws.
    std::function<void(const std::string&)> note = [](const std::string&) {};
    std::vector<sdk::AnalyticsParameter> extras;

    void SetShowAdBreakPanel(bool show) { _showAdBreakPanel = show; }

protected:
    void OnPreAdsShowing() override { note("OnPreAdsShowing"); }
    void OnPostAdsShowing() override { note("OnPostAdsShowing"); }
    void OnCannotShowAd() override { note("OnCannotShowAd"); }
    // The base call runs before the note, so "panel shown" in the journal means that the real
    // panel code has already returned. HideAdBreakPanel keeps the same order.
    void ShowAdBreakPanel() override {
        BaseShowInterstitialController::ShowAdBreakPanel();
        note("panel shown");
    }
    void HideAdBreakPanel() override {
        BaseShowInterstitialController::HideAdBreakPanel();
        note("panel hidden");
    }
    // These land after the four standard parameters of will_show_interstitial; the break test
    // expects {"level", 7} in fifth place.
    std::vector<sdk::AnalyticsParameter> GetWillShowInterstitialAdsExtrasParameters() override {
        return extras;
    }
};

class BaseShowInterstitialControllerTest : public PlacementFixture {
protected:
    // The interstitial facade is deliberately left out here. It is made by the first
    // Interstitial() call, so a test can script the networks first or run with no facade at all.
    void SetUp() override {
        PlacementFixture::SetUp();
        screen = world().CreateObject("PopupWin");
        placement = screen->AddComponent<RecordingInterstitial>();
        placement->SetPlacement("level_end");
        placement->note = [this](const std::string& what) { Note(what); };
        placement->OnFinished().AddListener([this] { Note("finished"); });
    }
    // Loads a mediation interstitial and clears what the loading reported.
    void LoadAd() {
        // The networks are scripted before Interstitial() creates and initialises the facade. A
        // failed ASSERT leaves only this helper, not the test that called it.
        OnlyMediationFills();
        ASSERT_TRUE(FramesUntil([&] { return Interstitial().IsAdLoaded(); }));
        ClearJournal();
    }
    static bool PanelVisible() {
        // A hidden panel stays available through Instance(), so a non-null pointer is not enough;
        // the object must also be active.
        const TRXAdBreakPanel* panel = TRXAdBreakPanel::Instance();
        return panel && panel->Owner().ActiveInHierarchy();
    }
    // Shows and closes one ad at wall-clock second `closedAt`.
    void ShowAndCloseAt(double closedAt) {
        // One second outlasts the 0.7 s break, so the ad is on screen by the check. The clock
        // moves before the close because the close is what stamps LastShown: closing at 1000 makes
        // it 1000. The two frames let the close reach the placement.
        placement->Show();
        Seconds(1);
        ASSERT_TRUE(sdk::AdScreen::IsShowing());
        wallClock().SetNowUnixSeconds(closedAt);
        ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
        Frames(2);
    }

    engine::SceneObject* screen = nullptr;
    RecordingInterstitial* placement = nullptr;
};

TEST_F(BaseShowInterstitialControllerTest, WithoutALoadedAdItReportsFinishesAtOnceAndCannotShow) {
    NothingFills();
    Interstitial();
    // Gives the load attempts time to come back empty; the clear that follows drops whatever they
    // reported.
    Seconds(1);
    ClearJournal();
    placement->Show();
    // With no ad, "finished" comes before OnCannotShowAd and the pre and post hooks stay silent.
    // When a show has started and then fails, OnCannotShowAd comes first.
    EXPECT_EQ(Journal(), (Strings{"event:will_show_interstitial", "finished", "OnCannotShowAd"}));
    EXPECT_EQ(LastParameters("will_show_interstitial"), (Parameters{{"has_ads", "False"},
                                                                    {"network", "none"},
                                                                    {"placement", "level_end"},
                                                                    {"has_internet", "True"}}));
    EXPECT_FALSE(TRXAdBreakPanel::Instance()) << "no break without an ad";
}

TEST_F(BaseShowInterstitialControllerTest, TheBreakPanelShowsForSevenTenthsOfARealSecondBeforeTheAd) {
    LoadAd();
    placement->extras = {{"level", 7}};
    // Slow motion must not stretch the break.
    world().SetTimeScale(0.1f);
    placement->Show();
    EXPECT_EQ(Journal(), (Strings{"OnPreAdsShowing", "event:will_show_interstitial", "panel shown"}));
    EXPECT_EQ(LastParameters("will_show_interstitial"), (Parameters{{"has_ads", "True"},
                                                                    {"network", "MediatedNetwork"},
                                                                    {"placement", "level_end"},
                                                                    {"has_internet", "True"},
                                                                    {"level", 7}}));
    EXPECT_TRUE(PanelVisible());

    // Measured in real time, since at scale 0.1 a scaled 0.7 s break would last 7 real seconds.
    // The loop stops at the first frame at or past 0.65 s, so the "still counting down" check
    // needs frames shorter than 0.05 s, and the four frames after it must carry the time past 0.7
    // s.
    const double start = engine::Time::RealtimeSinceStartup();
    while (engine::Time::RealtimeSinceStartup() - start < 0.65)
        Frames(1);
    EXPECT_TRUE(PanelVisible()) << "still counting down";
    EXPECT_FALSE(Interstitial().IsShowing());
    Frames(4);
    EXPECT_TRUE(Interstitial().IsShowing()) << "the ad follows the break";
    EXPECT_FALSE(PanelVisible());
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(sdk::AdScreen::Showing()->placement, "level_end");

    wallClock().SetNowUnixSeconds(5000);
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(2);
    // An event is placed just before the next note, so inter_show_success and ad_impression are
    // known to fall between "panel hidden" and "finished", not at a finer moment.
    EXPECT_EQ(Journal(),
              (Strings{"OnPreAdsShowing", "event:will_show_interstitial", "panel shown", "panel hidden",
                       "event:inter_show_success", "event:ad_impression", "finished", "OnPostAdsShowing"}));
    EXPECT_EQ(BaseShowInterstitialController::LastShown(), 5000);
}

TEST_F(BaseShowInterstitialControllerTest, WithoutThePanelTheAdShowsAtOnce) {
    LoadAd();
    placement->SetShowAdBreakPanel(false);
    placement->Show();
    // No frame is stepped between Show and this check: without the break the facade is asked
    // within the call itself.
    EXPECT_TRUE(Interstitial().IsShowing());
    EXPECT_FALSE(TRXAdBreakPanel::Instance());
    EXPECT_EQ(Journal(), (Strings{"OnPreAdsShowing", "event:will_show_interstitial"}));
}

TEST_F(BaseShowInterstitialControllerTest, TheIntervalCountsFromTheLastInterstitialThatClosed) {
    LoadAd();
    ShowAndCloseAt(1000);
    ASSERT_EQ(BaseShowInterstitialController::LastShown(), 1000);
    // The default interval is 15 seconds, in either direction of the clock.
    const std::pair<double, bool> cases[] = {
        {1001, false}, {1014, false}, {1015, true}, {986, false}, {985, true}};
    // The distance from 1000 is what counts, and the bound is inclusive: 1014 and 986 are 14 s
    // away and refused, 1015 and 985 are 15 s away and allowed. A clock set far back therefore
    // does not block ads until it catches up.
    for (const auto& [now, allowed] : cases) {
        wallClock().SetNowUnixSeconds(now);
        EXPECT_EQ(placement->ShouldShowInterstitial(), allowed) << "at second " << now;
    }

    // A gated show reports no ad and finishes at once.
    wallClock().SetNowUnixSeconds(1010);
    ClearJournal();
    placement->Show();
    // The order matches a show without an ad, but will_show_interstitial is absent, so the
    // interval is checked before the report is sent.
    EXPECT_EQ(Journal(), (Strings{"finished", "OnCannotShowAd"})) << "a gated show is not reported";
}

TEST_F(BaseShowInterstitialControllerTest, AShowThatFailsLeavesTheIntervalAlone) {
    sdk::MediationUnitScenario unit;
    unit.showFails = true;
    // Scripted before LoadAd, which creates the facade and leaves the mediation interstitial unit
    // as it is set here. The ad still loads; only showing it fails.
    MediationUnit(MaxInter, unit);
    LoadAd();
    placement->SetShowAdBreakPanel(false);
    wallClock().SetNowUnixSeconds(2000);
    placement->Show();
    Frames(2);
    EXPECT_EQ(Journal(), (Strings{"OnPreAdsShowing", "event:will_show_interstitial", "OnCannotShowAd",
                                  "finished", "OnPostAdsShowing"}));
    // If the failed show had been stamped, LastShown would be 2000, the distance 0 and the next
    // check false. It stays 0, and 2000 s is well over the interval.
    EXPECT_EQ(BaseShowInterstitialController::LastShown(), 0);
    EXPECT_TRUE(placement->ShouldShowInterstitial());
}

TEST_F(BaseShowInterstitialControllerTest,
       OnTheFirstOpenAnInterstitialWaitsSixtySecondsAfterTheFirstOpenDate) {
    TRXData::SetIsFirstOpen(true);
    const double firstOpen = 1772442000;
    // The clock is set first because DateTime::Now() reads it, which makes the stored first-open
    // date equal firstOpen.
    wallClock().SetNowUnixSeconds(firstOpen);
    TRXData::SetFirstOpenDate(engine::DateTime::Now());
    const std::pair<double, bool> cases[] = {{0, false}, {59, false}, {60, true}, {600, true}, {-30, false}};
    // The delay is inclusive at 60 s and, unlike the interval, counts forward only: at -30 the
    // clock is before the first open and the answer stays false. No ad is loaded here, so
    // ShouldShowInterstitial judges timing alone.
    for (const auto& [offset, allowed] : cases) {
        wallClock().SetNowUnixSeconds(firstOpen + offset);
        EXPECT_EQ(placement->ShouldShowInterstitial(), allowed) << offset << " s after the first open";
    }
    TRXData::SetIsFirstOpen(false);
    wallClock().SetNowUnixSeconds(firstOpen + 1);
    EXPECT_TRUE(placement->ShouldShowInterstitial()) << "later opens have no start-up delay";
}

TEST_F(BaseShowInterstitialControllerTest, DisablingThePlacementDuringTheBreakHidesThePanelAndFinishes) {
    LoadAd();
    placement->Show();
    // Lands inside the 0.7 s break, with about 0.4 s left to run.
    Seconds(0.3f);
    ASSERT_TRUE(PanelVisible());
    screen->SetActive(false);
    EXPECT_FALSE(PanelVisible());
    // Longer than the rest of the break, so a countdown that survived the disabling would have
    // shown its ad by now.
    Seconds(1);
    EXPECT_FALSE(Interstitial().IsShowing()) << "the cut break shows no ad";
    EXPECT_EQ(Journal(), (Strings{"OnPreAdsShowing", "event:will_show_interstitial", "panel shown",
                                  "panel hidden", "OnCannotShowAd", "finished", "OnPostAdsShowing"}));
}

TEST_F(BaseShowInterstitialControllerTest, ASecondShowDuringTheBreakFinishesOnceWithTheAdOnScreen) {
    LoadAd();
    placement->Show();
    Seconds(0.3f);
    ASSERT_TRUE(PanelVisible());
    placement->Show();
    // Covers a full 0.7 s break even if it were counted again from the second Show.
    Seconds(1);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    wallClock().SetNowUnixSeconds(3000);
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    Frames(2);
    const Strings journal = Journal();
    // Counts entries instead of comparing the whole timeline, so the test fixes only that the
    // caller hears one finish and no refusal, not what else the second call records.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "finished"), 1) << ::testing::PrintToString(journal);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnCannotShowAd"), 0);
    EXPECT_EQ(BaseShowInterstitialController::LastShown(), 3000) << "the shown ad's close is heard";
}

TEST_F(BaseShowInterstitialControllerTest, AMissingPlacementIsLoggedAndTheShowGoesOn) {
    LoadAd();
    placement->SetPlacement("");
    placement->Show();
    EXPECT_TRUE(log.Contains("Interstitial placement is not set for PopupWin"));
    // Index 2 is the placement's position in the fixed parameter order: has_ads, network,
    // placement, has_internet.
    EXPECT_EQ(LastParameters("will_show_interstitial")[2], (sdk::AnalyticsParameter{"placement", ""}));
    Seconds(1);
    // "panel hidden" comes last here, whereas it precedes the ad in a normal show. The refusal
    // arrives inside the facade's show call, before the placement gets to hide the panel.
    EXPECT_EQ(Journal(), (Strings{"OnPreAdsShowing", "event:will_show_interstitial", "panel shown",
                                  "OnCannotShowAd", "finished", "OnPostAdsShowing", "panel hidden"}))
        << "the facade refuses an empty placement at once";
}

TEST_F(BaseShowInterstitialControllerTest, WithoutTheFacadeNothingIsShownAndTheCallerHearsBack) {
    // Interstitial() is never called, so there is no facade to ask. The placement gives the same
    // answer as when no ad is loaded, without stepping a frame.
    placement->Show();
    EXPECT_EQ(Journal(), (Strings{"event:will_show_interstitial", "finished", "OnCannotShowAd"}));
}

} // namespace
