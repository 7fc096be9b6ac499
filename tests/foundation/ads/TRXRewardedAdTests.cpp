/*
 * Runs a rewarded-ad component through loads, shows, reward notices and closes, and checks what
 * each caller hears. SetUp adds the component but leaves Init to the tests, so a scenario can
 * still be replaced first. The reward arrives as a notice separate from the close; the facade
 * keeps it for the current show and passes it on with the close report, one frame after the
 * adapter's own close event.
 */
#include "foundation/ads/facades/TRXRewardedAd.h"

#include "AdsFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <string>
#include <vector>

using RerozevavFoundation::Ads::TRXRewardedAd;

namespace {

class TRXRewardedAdTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Max only: a 5-second video earns the reward.
        UseSettings(R"({"_rewarded": {"android": [{"adPlatform": "Max"}, {"adPlatform": "Admob"}]},
                        "_max": {"sdkKey": "k", "android": {"rewarded": "max-rewarded"}},
                        "_admob": {"android": {"rewarded": "admob-rewarded"}}})");
        sdk::MediationUnitScenario unit;
        unit.rewardAfterSeconds = 5.0;
        MediationUnit(MaxRewarded, unit);
        // Admob stays in the adapter list but has no ad to offer, so adapter 0 supplies the ads
        // unless a test changes this.
        SecondNetworkUnit(AdmobRewarded, NoFillSecond());
        facade = root->AddComponent<TRXRewardedAd>();
        facade->OnAdReady.Add([this] { ++ready; });
    }

    void Show() {
        facade->Show(
            "revive", [this] { outcomes.push_back("failed"); },
            [this](bool rewarded) { outcomes.push_back(rewarded ? "closed rewarded" : "closed"); });
    }
    // A show whose outcomes name the caller.
    void Show(const std::string& who) {
        facade->Show(
            "revive", [this, who] { outcomes.push_back(who + " failed"); },
            [this, who](bool rewarded) {
                outcomes.push_back(who + (rewarded ? " closed rewarded" : " closed"));
            });
    }
    void LoadMax() {
        ASSERT_TRUE(FramesUntil([&] { return facade->AdAdapters()[0]->IsLoaded(); }));
    }
    // A reward notice of the mediation SDK that belongs to no ad this facade shows.
    static void StrayRewardNotice() {
        // Raised directly on the SDK's event with Max's unit id, so it looks like a genuine notice
        // although no video has earned it.
        sdk::MediationSdk::Get().Rewarded().OnRewardReceived.Raise(
            MaxRewarded, sdk::MediationReward{"reward", 1},
            sdk::MediationAdInfo{MaxRewarded, "rewarded", "x", "", 0});
    }

    TRXRewardedAd* facade = nullptr;
    std::vector<std::string> outcomes;
    int ready = 0;
};

TEST_F(TRXRewardedAdTest, AWatchedAdReportsTheRewardOnceAndTheNextCloseWithoutItReportsNone) {
    facade->Init();
    LoadMax();
    EXPECT_EQ(ready, 1) << "OnAdReady follows each successful load";
    Show();
    // Six seconds pass the 5-second reward mark; the two seconds of the second show below do not.
    Seconds(6);
    sdk::AdScreen::CloseShowingAd();
    Frames(3);
    EXPECT_EQ(outcomes, std::vector<std::string>{"closed rewarded"});
    EXPECT_FALSE(facade->IsShowing());

    LoadMax();
    EXPECT_EQ(ready, 2);
    outcomes.clear();
    Show();
    Seconds(2);
    sdk::AdScreen::CloseShowingAd();
    Frames(3);
    EXPECT_EQ(outcomes, std::vector<std::string>{"closed"}) << "closed before the video ended";
}

TEST_F(TRXRewardedAdTest, AShowWhileTheAdIsOnScreenFailsAtOnceAndTheViewerKeepsTheReward) {
    facade->Init();
    LoadMax();
    Show("first");
    Seconds(3);
    Show("second");
    EXPECT_EQ(outcomes, std::vector<std::string>{"second failed"}) << "refused at once";
    EXPECT_TRUE(facade->IsShowing());
    // With the three seconds before the refused show this makes six, so the reward is earned just
    // if the refusal left the running ad undisturbed.
    Seconds(3);
    sdk::AdScreen::CloseShowingAd();
    Frames(3);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"second failed", "first closed rewarded"}))
        << "the viewer hears its ad's close once, with the reward its video earned";
}

TEST_F(TRXRewardedAdTest, AShowWhileTheCloseReportIsDueFailsAtOnceAndTheReportStillComes) {
    facade->Init();
    LoadMax();
    Show("first");
    Seconds(6);
    bool adapterClosed = false;
    // Listening on the adapter catches the short gap in which the ad has closed but the facade has
    // not reported yet.
    facade->AdAdapters()[0]->OnAdClosed().Add(
        [&](RerozevavFoundation::Ads::IRewardedAdAdapter*) { adapterClosed = true; });
    sdk::AdScreen::CloseShowingAd();
    ASSERT_TRUE(FramesUntil([&] { return adapterClosed; }, 5));
    ASSERT_TRUE(outcomes.empty());
    // The screen is already free, but the facade still counts as showing until its report is out,
    // so this call may not replace the first caller's callbacks.
    Show("second");
    EXPECT_EQ(outcomes, std::vector<std::string>{"second failed"});
    Frames(1);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"second failed", "first closed rewarded"}));
}

TEST_F(TRXRewardedAdTest, TheCloseReportComesOneFrameAfterTheAdaptersClose) {
    facade->Init();
    LoadMax();
    Show();
    Seconds(6);
    // Minus one stands for not closed yet, which the wait below tests for.
    int closedFrame = -1;
    facade->AdAdapters()[0]->OnAdClosed().Add(
        [&](RerozevavFoundation::Ads::IRewardedAdAdapter*) { closedFrame = engine::Time::FrameCount(); });
    sdk::AdScreen::CloseShowingAd();
    ASSERT_TRUE(FramesUntil([&] { return closedFrame >= 0; }, 5));
    EXPECT_TRUE(outcomes.empty()) << "not in the adapter's frame";
    EXPECT_TRUE(facade->IsShowing());
    Frames(1);
    EXPECT_EQ(outcomes, std::vector<std::string>{"closed rewarded"});
    EXPECT_GT(engine::Time::FrameCount(), closedFrame);
}

TEST_F(TRXRewardedAdTest, ARewardNoticeOutsideAShowDoesNotPayTheNextAd) {
    facade->Init();
    LoadMax();
    StrayRewardNotice(); // before any show
    Show();
    // One second is short of the five the video needs, so the reward reported below can't come
    // from watching.
    Seconds(1);
    sdk::AdScreen::CloseShowingAd();
    StrayRewardNotice(); // after the close, before the report
    Frames(3);
    EXPECT_EQ(outcomes, std::vector<std::string>{"closed rewarded"})
        << "a notice while the ad is still on the facade's books counts";

    LoadMax();
    // No notice follows during the coming show, so a reward carried over from here would be the
    // sole way to get a rewarded close.
    StrayRewardNotice(); // between shows: a late notice of the last ad
    outcomes.clear();
    Show();
    Seconds(1);
    sdk::AdScreen::CloseShowingAd();
    Frames(3);
    EXPECT_EQ(outcomes, std::vector<std::string>{"closed"}) << "each show starts without a reward";
}

TEST_F(TRXRewardedAdTest, ARewardNoticeForAnotherAdaptersAdIsIgnored) {
    // The mediation SDK's notices are format-wide: a Max reward notice while the Admob ad shows.
    sdk::SecondNetworkUnitScenario longVideo;
    longVideo.rewardAfterSeconds = 30;
    SecondNetworkUnit(AdmobRewarded, longVideo);
    MediationUnit(MaxRewarded, NoFillMediation());
    facade->Init();
    ASSERT_TRUE(FramesUntil([&] { return facade->AdAdapters()[1]->IsLoaded(); }));
    wallClock().Advance(60); // past the wait for the first network
    Show();
    // The wait for Max is measured from the refused show above, so the device clock has to move on
    // again before Admob's ad may appear.
    wallClock().Advance(60);
    Show();
    ASSERT_TRUE(facade->IsShowing());
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"}) << "the first show waited for Max";
    outcomes.clear();
    // Names Max's unit while Admob's ad is on screen; the facade must match the notice to the
    // adapter being shown.
    StrayRewardNotice();
    Seconds(1); // the Admob video needs 30
    sdk::AdScreen::CloseShowingAd();
    Frames(3);
    EXPECT_EQ(outcomes, std::vector<std::string>{"closed"});
}

TEST_F(TRXRewardedAdTest, NoAdOrAShowFailureReportsShowFailedAndReloads) {
    facade->Init();
    // No frame has run since Init, so no load has been delivered and the failure comes from inside
    // the call.
    Show();
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"}) << "nothing loaded yet";
    sdk::MediationUnitScenario failing;
    failing.showFails = true;
    MediationUnit(MaxRewarded, failing);
    LoadMax();
    outcomes.clear();
    Show();
    Frames(2);
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
    EXPECT_FALSE(facade->IsShowing());
    // One load from Init and one reload after the failed show; the refused first Show added none.
    EXPECT_EQ(sdk::MediationSdk::Get().Rewarded().LoadCount(MaxRewarded), 2);
}

} // namespace
