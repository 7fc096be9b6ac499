/*
 * Exercises an interstitial ad component against simulated networks: building adapters, retrying
 * failed loads, choosing the ad to show and reporting each outcome. Two clocks matter: frames
 * carry loads and retries forward, while the device clock, set by hand, governs the wait for the
 * first network and the last-show time. A refused Show reports false before it returns; an
 * accepted one reports after CloseShowingAd, or a show failure, has been delivered by later
 * frames. Reloads and retries are read from the load counts of the simulated networks.
 */
#include "foundation/ads/facades/TRXInterstitialAd.h"

#include "AdsFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "sdk/platform/DeviceUtility.h"

#include <optional>
#include <vector>

using RerozevavFoundation::Ads::TRXInterstitialAd;

namespace {

class TRXInterstitialAdTest : public AdsFixture {
protected:
    TRXInterstitialAd& Facade() {
        // Deferred to first use so that a test can replace settings and network scenarios before
        // the component is added.
        if (!_facade) _facade = root->AddComponent<TRXInterstitialAd>();
        return *_facade;
    }
    // Shows and records what the callback reports.
    void Show(const std::string& placement = "level_end") {
        Facade().Show(placement, [this](bool success) { outcomes.push_back(success); });
    }
    // Both counters ask the simulated networks rather than the facade, so they count load requests
    // that really arrived.
    static int MaxLoads() { return sdk::MediationSdk::Get().Interstitial().LoadCount(MaxInter); }
    static int AdmobLoads() { return sdk::SecondNetworkSdk::Get().LoadCount(AdmobInter); }

    // One entry for each callback run: an empty list means no show has reported yet, and a
    // duplicate report would add an entry.
    std::vector<bool> outcomes;

private:
    TRXInterstitialAd* _facade = nullptr;
};

TEST_F(TRXInterstitialAdTest, InitBuildsOneAdapterPerNetworkInOrderAndLoadsThem) {
    Facade().Init();
    // Asserted before the list is indexed below, since indexing a shorter list would be undefined
    // behaviour.
    ASSERT_EQ(Facade().AdAdapters().size(), 2u);
    EXPECT_EQ(Facade().AdAdapters()[0]->AdPlatform(), RerozevavFoundation::Ads::AdPlatform::Max);
    EXPECT_EQ(Facade().AdAdapters()[1]->AdPlatform(), RerozevavFoundation::Ads::AdPlatform::Admob);
    EXPECT_EQ(Facade().AdAdapters()[0]->PriorityConfig().waitingSeconds, 5);
    EXPECT_FALSE(Facade().IsAdLoaded());
    ASSERT_TRUE(FramesUntil([&] { return Facade().IsAdLoaded(); }));
    EXPECT_EQ(Facade().LoadedAdNetwork(), "MediatedNetwork");
    // Extra time in which a needless second load would show up in the counts.
    Seconds(2);
    EXPECT_EQ(MaxLoads(), 1);
    EXPECT_EQ(AdmobLoads(), 1);

    Facade().Init();
    EXPECT_EQ(Facade().AdAdapters().size(), 2u) << "the list is built once";
}

TEST_F(TRXInterstitialAdTest, NetworksWithoutAnAdapterAreSkipped) {
    // Max is listed third but ends up at index 0: skipped entries leave no gap in the adapter
    // list.
    UseSettings(R"({"_interstitial": {"android": [{"adPlatform": "Yandex"}, {"adPlatform": "IronSource"},
                                                 {"adPlatform": "Max"}]},
                    "_max": {"sdkKey": "k", "android": {"interstitial": "max-inter"}}})");
    Facade().Init();
    ASSERT_EQ(Facade().AdAdapters().size(), 1u);
    EXPECT_EQ(Facade().AdAdapters()[0]->AdPlatform(), RerozevavFoundation::Ads::AdPlatform::Max);
    EXPECT_TRUE(Facade().IsInitialized());
}

TEST_F(TRXInterstitialAdTest, InitIsRefusedWhileTheUserIsOnAVpnAndMaySucceedLater) {
    sdk::DeviceUtility::SetVpnActive(true);
    Facade().Init();
    EXPECT_FALSE(Facade().IsInitialized());
    EXPECT_TRUE(Facade().AdAdapters().empty());
    // No frames run between this call and the check, so the failure has to be reported inside Show
    // itself.
    Show();
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "every show fails before Init";
}

TEST_F(TRXInterstitialAdTest, FailedLoadsRetryAfter2_4_8_16_32_64_64_64SecondsAndASuccessStartsOver) {
    UseSettings(R"({"_interstitial": {"android": [{"adPlatform": "Max"}]},
                    "_max": {"sdkKey": "k", "android": {"interstitial": "max-inter"}}})");
    sdk::MediationUnitScenario unit;
    // Eight failures produce the eight waits to measure, and the ninth request fills. Loads that
    // take no time leave the gaps between requests to the retry delay alone.
    unit.failFirstLoads = 8;
    unit.loadSeconds = 0.0;
    MediationUnit(MaxInter, unit);
    Facade().Init();

    // Real time between the load requests, in frames of 0.1 s.
    std::vector<double> requests;
    const float dt = 0.1f;
    int seen = 0;
    // The waits add up to 254 s, or about 2540 frames of 0.1 s; the limit of 4000 frames keeps a
    // lost retry from looping forever.
    for (int frame = 0; frame < 4000 && requests.size() < 9; ++frame) {
        StepFrames(1, dt);
        if (MaxLoads() > seen) {
            seen = MaxLoads();
            // The time is taken at the end of the frame in which the count rose, so it can be off
            // by a frame; the tolerance of 0.25 s allows for two and a half.
            requests.push_back(engine::Time::RealtimeSinceStartup());
        }
    }
    ASSERT_EQ(requests.size(), 9u);
    // The delay doubles with each failure in a row, from 2 s up to a ceiling of 64 s, which the
    // sixth wait reaches and the later ones keep.
    const double waits[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(requests[i + 1] - requests[i], waits[i], 0.25) << "wait before retry " << i + 1;
    StepFrames(2, dt);
    ASSERT_TRUE(Facade().IsAdLoaded()) << "the ninth load fills";
    EXPECT_EQ(Facade().AdAdapters()[0]->LoadingRetryAttempts(), 0);

    // After that success the next failure waits 2 s again.
    unit.fill = false;
    // Replacing the scenario affects the next load; the ad already loaded can still be shown, and
    // its close triggers the load that fails.
    MediationUnit(MaxInter, unit);
    Show();
    StepFrames(2, dt);
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    const double closedAt = engine::Time::RealtimeSinceStartup();
    StepFrames(1, dt);
    EXPECT_EQ(MaxLoads(), 10) << "closing reloads";
    StepFrames(2, dt);
    // The tenth load has failed by now. The counter was back at 0 after the success, so this
    // failure is number 1 and earns the shortest delay.
    EXPECT_EQ(Facade().AdAdapters()[0]->LoadingRetryAttempts(), 1);
    // Ends after 10 s of real time at the latest, so a retry that never comes fails the check
    // below instead of hanging the test.
    while (MaxLoads() == 10 && engine::Time::RealtimeSinceStartup() - closedAt < 10)
        StepFrames(1, dt);
    // Expects 2.2 s: the 2 s delay plus two frames for delivering the close and the failed load.
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - closedAt, 2.0 + 2 * dt, 0.25);
}

TEST_F(TRXInterstitialAdTest, RetriesRunInRealTimeWhateverTheTimeScale) {
    UseSettings(R"({"_interstitial": {"android": [{"adPlatform": "Max"}]},
                    "_max": {"sdkKey": "k", "android": {"interstitial": "max-inter"}}})");
    sdk::MediationUnitScenario unit = NoFillMediation();
    unit.loadSeconds = 0.0;
    MediationUnit(MaxInter, unit);
    // At this scale the 3.2 s stepped below amount to 0.32 s of scaled time, so a retry timer
    // running on scaled time would still be far from its 2 s.
    world().SetTimeScale(0.1f);
    Facade().Init();
    Seconds(1);
    EXPECT_EQ(MaxLoads(), 1);
    Seconds(2.2f);
    // The first retry is due about 2 s after the first failure and the next one 4 s later, so at
    // 3.2 s the count is exactly 2.
    EXPECT_EQ(MaxLoads(), 2) << "slow motion does not hold the retry back";
}

TEST_F(TRXInterstitialAdTest, TheBestValuedLoadedAdIsShownAndStaysUntilClosed) {
    Facade().Init();
    // Waits for both adapters, so that Show has a real choice between two loaded ads and list
    // order alone can't decide it.
    ASSERT_TRUE(FramesUntil(
        [&] { return Facade().AdAdapters()[0]->IsLoaded() && Facade().AdAdapters()[1]->IsLoaded(); }));
    EXPECT_DOUBLE_EQ(Facade().AdAdapters()[0]->AdValue(), 0.02) << "Max: the revenue reported with the load";
    EXPECT_DOUBLE_EQ(Facade().AdAdapters()[1]->AdValue(), 100.0) << "Admob: the remote eCPM setting";
    wallClock().SetNowUnixSeconds(5000);
    Show("level_end");
    EXPECT_TRUE(Facade().IsShowing());
    Seconds(30);
    EXPECT_TRUE(Facade().IsShowing()) << "the ad stays on screen until the user closes it";
    EXPECT_TRUE(outcomes.empty());
    ASSERT_TRUE(sdk::AdScreen::Showing());
    // Admob wins with 100 against 0.02, although Max comes first in the list.
    EXPECT_EQ(sdk::AdScreen::Showing()->unitId, AdmobInter);

    // Moved on from 5000 before the close, so the expected 5030 proves that the stamp is taken
    // when the ad closes and not when it opens.
    wallClock().SetNowUnixSeconds(5030);
    ASSERT_TRUE(sdk::AdScreen::CloseShowingAd());
    EXPECT_TRUE(outcomes.empty()) << "the close reaches the facade through the dispatcher";
    Frames(2);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_FALSE(Facade().IsShowing());
    EXPECT_EQ(Facade().LastShowTimestamp(), 5030);
    EXPECT_FALSE(Facade().AdAdapters()[1]->IsLoaded()) << "the shown ad is destroyed";
    Seconds(1);
    EXPECT_EQ(AdmobLoads(), 2) << "and the adapter loads again";
    EXPECT_TRUE(Facade().AdAdapters()[1]->IsLoaded());
}

TEST_F(TRXInterstitialAdTest, AShowFailureReportsFalseStampsTheTimeAndReloads) {
    sdk::MediationUnitScenario unit;
    unit.showFails = true;
    MediationUnit(MaxInter, unit);
    SecondNetworkUnit(AdmobInter, NoFillSecond());
    Facade().Init();
    ASSERT_TRUE(FramesUntil([&] { return Facade().IsAdLoaded(); }));
    wallClock().SetNowUnixSeconds(7000);
    Show();
    // The failure has not been delivered yet: the facade counts as showing until later frames
    // bring the report.
    EXPECT_TRUE(Facade().IsShowing());
    Frames(2);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(Facade().IsShowing());
    // A failed show moves the time here, unlike in the app-open facade, where it stays at 0.
    EXPECT_EQ(Facade().LastShowTimestamp(), 7000);
    EXPECT_EQ(MaxLoads(), 2);
}

TEST_F(TRXInterstitialAdTest, NothingLoadedOrNoPlacementFailsAtOnce) {
    MediationUnit(MaxInter, NoFillMediation());
    SecondNetworkUnit(AdmobInter, NoFillSecond());
    Facade().Init();
    Seconds(2);
    EXPECT_FALSE(Facade().IsAdLoaded());
    EXPECT_EQ(Facade().LoadedAdNetwork(), "none");
    Show();
    EXPECT_EQ(outcomes, std::vector<bool>{false});

    MediationUnit(MaxInter, {});
    // Retries have already backed off by now, so the next load may be seconds away; the larger
    // frame budget covers that delay.
    ASSERT_TRUE(FramesUntil([&] { return Facade().IsAdLoaded(); }, 60 * 10));
    // An ad is loaded at this point, so the empty placement is the one reason left for the
    // refusal.
    Show("");
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false})) << "an empty placement shows nothing";
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
}

TEST_F(TRXInterstitialAdTest, WithOnlyAnotherNetworksAdAShowWaitsForTheFirstNetwork) {
    // waitingSeconds 5 on the first (Max) adapter, which never fills.
    MediationUnit(MaxInter, NoFillMediation());
    Facade().Init();
    ASSERT_TRUE(FramesUntil([&] { return Facade().IsAdLoaded(); }));
    // The refused show at 100 starts the wait. At 105 exactly 5 s have passed and the show is
    // still refused, since the elapsed time must exceed waitingSeconds; at 106 it is 6 s. The
    // refusals in between do not restart the wait, or 106 would fail as well.
    const std::pair<double, bool> shows[] = {{100, false}, {104, false}, {105, false}, {106, true}};
    for (const auto& [second, shown] : shows) {
        wallClock().SetNowUnixSeconds(second);
        outcomes.clear();
        Show();
        EXPECT_EQ(Facade().IsShowing(), shown) << "show at second " << second;
        // An accepted show has nothing to report while its ad is on screen, hence the empty list.
        EXPECT_EQ(outcomes, shown ? std::vector<bool>{} : std::vector<bool>{false})
            << "show at second " << second;
    }
    EXPECT_FALSE(Facade().WaitingForHighestPriority()) << "showing ends the wait";
}

TEST_F(TRXInterstitialAdTest, WithNoWaitingSecondsTheOtherNetworkShowsOneSecondLater) {
    UseSettings(
        R"({"_interstitial": {"android": [{"adPlatform": "Max", "priorityConfig": {"waitingSeconds": 0}},
                                                 {"adPlatform": "Admob"}]},
                    "_max": {"sdkKey": "k", "android": {"interstitial": "max-inter"}},
                    "_admob": {"android": {"interstitial": "admob-inter"}}})");
    MediationUnit(MaxInter, NoFillMediation());
    Facade().Init();
    ASSERT_TRUE(FramesUntil([&] { return Facade().IsAdLoaded(); }));
    wallClock().SetNowUnixSeconds(100);
    Show();
    // Even with zero waiting seconds the first call is refused: it starts the wait, and 0 s
    // elapsed is not more than 0. One second later 1 exceeds 0.
    EXPECT_FALSE(Facade().IsShowing());
    wallClock().SetNowUnixSeconds(101);
    Show();
    EXPECT_TRUE(Facade().IsShowing());
}

TEST_F(TRXInterstitialAdTest, WhenTheFirstNetworkLoadsDuringTheWaitTheBestValuedAdShowsAtOnce) {
    sdk::MediationUnitScenario late;
    late.loadSeconds = 3.0;
    MediationUnit(MaxInter, late);
    Facade().Init();
    ASSERT_TRUE(FramesUntil([&] { return Facade().IsAdLoaded(); }));
    // Checks the premise: had Max already loaded, the first Show would not have to wait.
    ASSERT_FALSE(Facade().AdAdapters()[0]->IsLoaded());
    wallClock().SetNowUnixSeconds(100);
    Show();
    EXPECT_TRUE(Facade().WaitingForHighestPriority());
    ASSERT_TRUE(FramesUntil([&] { return Facade().AdAdapters()[0]->IsLoaded(); }));
    // One second into a wait of five, so it is Max's load that ends the wait and not the clock.
    wallClock().SetNowUnixSeconds(101);
    Show();
    ASSERT_TRUE(Facade().IsShowing());
    EXPECT_EQ(sdk::AdScreen::Showing()->unitId, AdmobInter) << "Admob's 100 beats Max's 0.02";
}

TEST_F(TRXInterstitialAdTest, AShowWhileAnAdIsOnScreenFailsAtOnceAndTheShownAdReportsToItsOwnCaller) {
    Facade().Init();
    ASSERT_TRUE(FramesUntil([&] { return Facade().IsAdLoaded(); }));
    std::vector<std::string> heard;
    auto hear = [&](const std::string& who) {
        // The name is copied because the callback runs after this call has returned; the list is
        // captured by reference and must outlive the shows.
        return [&heard, who](bool ok) { heard.push_back(who + (ok ? " true" : " false")); };
    };
    Facade().Show("first", hear("first"));
    Frames(2);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    Facade().Show("second", hear("second"));
    EXPECT_EQ(heard, std::vector<std::string>{"second false"}) << "refused at once";
    EXPECT_TRUE(Facade().IsShowing()) << "the shown ad's state is left alone";
    // A refused show does not stamp the time either.
    EXPECT_EQ(Facade().LastShowTimestamp(), 0);

    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"second false", "first true"}))
        << "the first caller hears its ad's close, once";
    EXPECT_FALSE(sdk::AdScreen::IsShowing()) << "the refused show started no ad of its own";

    // Waits for the first adapter specifically; with just the second one loaded, this show could
    // be refused to wait for the first network.
    ASSERT_TRUE(FramesUntil([&] { return Facade().AdAdapters()[0]->IsLoaded(); }));
    heard.clear();
    Facade().Show("third", hear("third"));
    Frames(2);
    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"third true"});
}

TEST_F(TRXInterstitialAdTest, IsAdLoadedFollowsTheEligibilityGuardButShowDoesNotAskIt) {
    Facade().Init();
    ASSERT_TRUE(FramesUntil([&] { return Facade().IsAdLoaded(); }));
    sdk::DeviceUtility::SetVpnActive(true);
    wallClock().Advance(11); // past the guard's check interval
    EXPECT_FALSE(Facade().IsAdLoaded());
    Show();
    // Show goes ahead although IsAdLoaded has just said no, so a caller that wants the guard
    // respected has to ask IsAdLoaded first.
    EXPECT_TRUE(Facade().IsShowing());
}

TEST_F(TRXInterstitialAdTest, AfterAFailureTheLoadedNetworkIsTheFirstAdapterStillHoldingAnAd) {
    UseSettings(R"({"_interstitial": {"android": [{"adPlatform": "Admob"}, {"adPlatform": "Max"}]},
                    "_max": {"sdkKey": "k", "android": {"interstitial": "max-inter"}},
                    "_admob": {"android": {"interstitial": "admob-inter"}}})");
    sdk::SecondNetworkUnitScenario slowFailure = NoFillSecond();
    // Gives Max time to load before Admob, the first adapter, reports its failure.
    slowFailure.loadSeconds = 2.0;
    SecondNetworkUnit(AdmobInter, slowFailure);
    Facade().Init();
    ASSERT_TRUE(FramesUntil([&] { return Facade().AdAdapters()[1]->IsLoaded(); }));
    EXPECT_EQ(Facade().LoadedAdNetwork(), "MediatedNetwork");
    // The retry counter reaching 1 is the sign that Admob's failure has been handled.
    ASSERT_TRUE(FramesUntil([&] { return Facade().AdAdapters()[0]->LoadingRetryAttempts() == 1; }));
    // That failure must not wipe the name, because the second adapter still holds its ad.
    EXPECT_EQ(Facade().LoadedAdNetwork(), "MediatedNetwork");
}

} // namespace
