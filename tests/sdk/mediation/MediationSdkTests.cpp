/*
 * Drives the mediation SDK through initialisation, fullscreen ads, scenario files and banner or
 * mrec views, moving time forward with StepSeconds and StepFrames. The fixture listens to the
 * rewarded format and turns its events into short strings in one list, so a test can compare both
 * the content and the order of what happened. A scenario set beforehand decides delays, failures,
 * rewards and refreshes. Fullscreen formats share a single AdScreen, which is why an ad of one
 * format can keep another from showing. Notices are read after at least one further frame, since
 * many of them arrive on the step after the call.
 */
#include "sdk/mediation/MediationSdk.h"

#include "engine/core/Time.h"
#include "engine/system/Screen.h"
#include "sdk/ads/AdScreen.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MediationSdkTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Initialisation is refused without a key, so the fixture supplies one, and the test of
        // that refusal clears it again.
        Sdk().SetSdkKey("key");
        Format().OnLoaded.Add([this](std::string unit, sdk::MediationAdInfo info) {
            notices.push_back("loaded " + unit + " " + info.networkName);
        });
        Format().OnLoadFailed.Add([this](std::string unit, sdk::MediationErrorInfo error) {
            notices.push_back("load failed " + unit + " " + std::to_string(error.code));
        });
        Format().OnDisplayed.Add([this](std::string, sdk::MediationAdInfo info) {
            notices.push_back("displayed " + info.placement);
        });
        // Records the message instead of the code, because the message tells a missing ad from a
        // screen that is already taken.
        Format().OnDisplayFailed.Add(
            [this](std::string, sdk::MediationErrorInfo error, sdk::MediationAdInfo) {
                notices.push_back("display failed " + error.message);
            });
        Format().OnRevenuePaid.Add([this](std::string, sdk::MediationAdInfo) { notices.push_back("paid"); });
        Format().OnRewardReceived.Add(
            [this](std::string, sdk::MediationReward, sdk::MediationAdInfo) { notices.push_back("reward"); });
        Format().OnClicked.Add([this](std::string, sdk::MediationAdInfo) { notices.push_back("clicked"); });
        Format().OnHidden.Add([this](std::string, sdk::MediationAdInfo) { notices.push_back("hidden"); });
    }
    void TearDown() override {
        // The screen size and DPI are global, and the layout test changes them.
        engine::Screen::Reset();
        TestWorld::TearDown();
    }
    static sdk::MediationSdk& Sdk() { return sdk::MediationSdk::Get(); }
    // Events are recorded for this format alone. What the interstitial format does has to be read
    // from AdScreen.
    static sdk::MediationFullscreenFormat& Format() { return Sdk().Rewarded(); }
    // Steps past the default delay, which the first test places between 0.1 and 0.25 s. A failed
    // ASSERT here returns from this helper, not from the test that called it.
    void Initialize() {
        Sdk().Initialize();
        StepSeconds(0.3f);
        ASSERT_TRUE(Sdk().IsInitialized());
    }
    // Replaces the whole scenario, so everything apart from the entry for "unit" returns to its
    // defaults. A test that needs other settings builds its own scenario.
    void Unit(const sdk::MediationUnitScenario& unit) {
        sdk::MediationScenario scenario;
        scenario.units["unit"] = unit;
        Sdk().SetScenario(scenario);
    }

    std::vector<std::string> notices;
};

TEST_F(MediationSdkTest, InitialisationCompletesAfterItsDelayWithANotice) {
    int initialised = 0;
    Sdk().OnSdkInitialized.Add([&] { ++initialised; });
    Sdk().Initialize();
    // Joins the initialisation already running instead of starting another, so the two calls
    // together give one notice.
    Sdk().Initialize();
    StepSeconds(0.1f);
    EXPECT_FALSE(Sdk().IsInitialized());
    // Brings the total to 0.25 s, past the delay that had not yet run out at 0.1 s.
    StepSeconds(0.15f);
    EXPECT_TRUE(Sdk().IsInitialized());
    EXPECT_EQ(initialised, 1) << "a call while initialising is answered by the running one";
    Sdk().Initialize();
    StepFrames(1);
    EXPECT_EQ(initialised, 2) << "a later call is answered again";
}

TEST_F(MediationSdkTest, WithoutAKeyTheSdkNeverInitialises) {
    Sdk().SetSdkKey("");
    Sdk().Initialize();
    // Several times the normal delay, so a start that was merely slow would have shown itself by
    // now.
    StepSeconds(1);
    EXPECT_FALSE(Sdk().IsInitialized());
    EXPECT_TRUE(log.Contains("cannot initialise without an SDK key", engine::LogLevel::Error));
}

TEST_F(MediationSdkTest, LoadsBeforeInitialisationAndOfAnEmptyUnitAreRefused) {
    Format().Load("unit");
    StepFrames(1);
    Initialize();
    Format().Load("");
    StepFrames(1);
    // -5 is the answer before initialisation and -6 the one for an empty unit name. The second
    // text has two spaces because the empty name stands between them.
    EXPECT_EQ(notices, (std::vector<std::string>{"load failed unit -5", "load failed  -6"}));
}

TEST_F(MediationSdkTest, AUnitFailsItsFirstLoadsThenFillsAfterItsLatency) {
    sdk::MediationUnitScenario unit;
    unit.failFirstLoads = 1;
    unit.loadSeconds = 1.0;
    unit.errorCode = 204;
    Unit(unit);
    Initialize();
    Format().Load("unit");
    Format().Load("unit"); // ignored while loading
    // A load takes 1.0 s, so nothing has arrived at 0.9 s and the failure is there at 1.1 s. The
    // next load then gets 1.1 s of its own and fills, since just the first one was set to fail.
    StepSeconds(0.9f);
    EXPECT_TRUE(notices.empty());
    StepSeconds(0.2f);
    Format().Load("unit");
    StepSeconds(1.1f);
    EXPECT_EQ(notices, (std::vector<std::string>{"load failed unit 204", "loaded unit MediatedNetwork"}));
    EXPECT_TRUE(Format().IsReady("unit"));
    // Counts the calls, including the one ignored while loading, although two loads actually ran.
    EXPECT_EQ(Format().LoadCount("unit"), 3);
}

TEST_F(MediationSdkTest, AShownAdStaysOnScreenUntilClosedAndRewardsAWatchedVideo) {
    sdk::MediationUnitScenario unit;
    unit.loadSeconds = 0.0;
    unit.rewardAfterSeconds = 5.0;
    Unit(unit);
    Initialize();
    Format().Load("unit");
    // Even a load of zero seconds delivers its result on a later step, so the ad is not ready
    // straight after Load.
    StepFrames(1);
    Format().Show("unit", "revive");
    EXPECT_FALSE(Format().IsReady("unit")) << "showing uses the ad";
    // Far beyond the 5 s needed for the reward. With no auto-close set, the ad stays up until the
    // test closes it.
    StepSeconds(30);
    ASSERT_TRUE(sdk::AdScreen::IsShowing());
    EXPECT_EQ(sdk::AdScreen::Showing()->format, "rewarded");
    EXPECT_NEAR(sdk::AdScreen::ShowingSeconds(), 30.0, 0.05);
    EXPECT_TRUE(sdk::AdScreen::ClickShowingAd());
    EXPECT_TRUE(sdk::AdScreen::CloseShowingAd());
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    EXPECT_FALSE(sdk::AdScreen::CloseShowingAd()) << "nothing left to close";
    StepFrames(1);
    // The reward comes after the click although its 5 s had passed long before, so it is given
    // when the ad closes and not when the time is reached.
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded unit MediatedNetwork", "displayed revive", "paid",
                                                 "clicked", "reward", "hidden"}));
}

TEST_F(MediationSdkTest, AVideoClosedEarlyEarnsNothingAndAnAutoCloseClosesItself) {
    sdk::MediationUnitScenario unit;
    unit.loadSeconds = 0.0;
    unit.rewardAfterSeconds = 5.0;
    // Shorter than the 5 s for the reward, so the ad closes itself before anything is earned:
    // still showing at 1.9 s, gone at 2.1 s.
    unit.autoCloseSeconds = 2.0;
    Unit(unit);
    Initialize();
    Format().Load("unit");
    StepFrames(1);
    Format().Show("unit", "revive");
    StepSeconds(1.9f);
    EXPECT_TRUE(sdk::AdScreen::IsShowing());
    StepSeconds(0.2f);
    EXPECT_FALSE(sdk::AdScreen::IsShowing());
    StepFrames(1);
    EXPECT_EQ(notices.back(), "hidden");
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "reward"), 0);
}

TEST_F(MediationSdkTest, ShowingWithoutAnAdOrOverAnotherAdFailsToDisplay) {
    sdk::MediationUnitScenario unit;
    unit.loadSeconds = 0.0;
    Unit(unit);
    Initialize();
    // Nothing has been loaded yet, which gives the first of the two failures.
    Format().Show("unit", "a");
    Format().Load("unit");
    // The two formats keep separate ads even under the same unit name. This load leaves no entry
    // in the list, because the fixture does not listen to interstitials.
    Sdk().Interstitial().Load("unit");
    StepFrames(1);
    Sdk().Interstitial().Show("unit", "b");
    // The rewarded ad is ready by now, so this failure comes from the interstitial holding the
    // screen.
    Format().Show("unit", "c");
    StepFrames(1);
    EXPECT_EQ(notices, (std::vector<std::string>{"display failed No ad is ready for the unit",
                                                 "loaded unit MediatedNetwork",
                                                 "display failed Another ad is already showing"}));
    EXPECT_EQ(sdk::AdScreen::Showing()->format, "interstitial");
}

TEST_F(MediationSdkTest, AScenarioFileIsReadAndABadOneChangesNothing) {
    WriteDataFile(sdk::MediationSdk::ScenarioFileName,
                  R"({"initSeconds": 2, "isTablet": true, "callbackThread": "sdk",
                      "defaultUnit": {"revenue": 0.5},
                      "units": {"inter": {"fill": false, "networkName": "X", "errorCode": 204}}})");
    ASSERT_TRUE(Sdk().LoadScenarioFrom(dataDir));
    // A copy, so these checks read the first file's values whatever a later load does.
    const sdk::MediationScenario loaded = Sdk().Scenario();
    EXPECT_DOUBLE_EQ(loaded.initSeconds, 2.0);
    EXPECT_TRUE(loaded.isTablet);
    EXPECT_EQ(loaded.callbackThread, sdk::CallbackThread::Sdk);
    EXPECT_DOUBLE_EQ(loaded.Unit("other").revenue, 0.5);
    EXPECT_FALSE(loaded.Unit("inter").fill);
    EXPECT_DOUBLE_EQ(loaded.Unit("inter").revenue, 0.5) << "a listed unit starts from the default unit";
    EXPECT_EQ(loaded.Unit("inter").errorCode, 204);

    const std::string path = WriteDataFile(sdk::MediationSdk::ScenarioFileName,
                                           R"({"initSeconds": 1, "units": {"inter": {"loadSeconds": -3}}})");
    // A negative load time is refused, and the error gives the file's path and the dotted path of
    // the field.
    EXPECT_FALSE(Sdk().LoadScenarioFrom(dataDir));
    EXPECT_TRUE(log.Contains("Mediation scenario " + path + ": field \"units.inter.loadSeconds\"",
                             engine::LogLevel::Error));
    // The bad file sets initSeconds to 1 ahead of its faulty field, yet 2 from the first file
    // remains, so values are not applied one by one while reading.
    EXPECT_DOUBLE_EQ(Sdk().Scenario().initSeconds, 2.0) << "nothing of the bad file is applied";
    // A missing file counts as success, unlike a file that is there but invalid.
    EXPECT_TRUE(Sdk().LoadScenarioFrom(std::filesystem::path(dataDir) / "missing"))
        << "no file: the scenario stays";
}

TEST_F(MediationSdkTest, ViewsAreLaidOutInUnitsAtTheirPositions) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(320); // density 2: a 540 x 960 unit screen
    sdk::MediationScenario scenario;
    scenario.mrecTopInset = 12;
    Sdk().SetScenario(scenario);
    Sdk().Banners().Create("b", sdk::MediationAdViewPosition::BottomCenter);
    // Centred across, (540 - 320) / 2 = 110; resting on the bottom edge, 960 - 50 = 910.
    EXPECT_EQ(Sdk().Banners().GetLayout("b"), (engine::Rect{110, 910, 320, 50}));
    Sdk().Mrecs().Create("m", sdk::MediationAdViewPosition::TopRight);
    // Flush right, 540 - 300 = 240. The top stays at 0, so the inset of 12 is not applied to a
    // named position.
    EXPECT_EQ(Sdk().Mrecs().GetLayout("m"), (engine::Rect{240, 0, 300, 250}));
    Sdk().Mrecs().UpdatePosition("m", 10, 40);
    // The inset is added to explicit coordinates, and just downwards: y is 40 + 12 = 52 while x
    // stays 10.
    EXPECT_EQ(Sdk().Mrecs().GetLayout("m"), (engine::Rect{10, 52, 300, 250})) << "pushed down by the inset";
    Sdk().Mrecs().Destroy("m");
    // Asking for a destroyed view gives an empty rectangle.
    EXPECT_EQ(Sdk().Mrecs().GetLayout("m"), engine::Rect{});
}

TEST_F(MediationSdkTest, AShownViewCountsOneImpressionPerLoadedAdAndRefreshesWhileVisible) {
    sdk::MediationScenario scenario;
    scenario.viewRefreshSeconds = 10;
    scenario.defaultUnit.loadSeconds = 0.5;
    Sdk().SetScenario(scenario);
    int loaded = 0, paid = 0;
    Sdk().Banners().OnLoaded.Add([&](std::string, sdk::MediationAdInfo) { ++loaded; });
    Sdk().Banners().OnRevenuePaid.Add([&](std::string, sdk::MediationAdInfo) { ++paid; });
    Sdk().Banners().Create("b", sdk::MediationAdViewPosition::BottomCenter);
    // Twice the 0.5 s load time, so the zero below can't be put down to a load still in progress.
    StepSeconds(1);
    EXPECT_EQ(loaded, 0) << "the view waits for the SDK";
    Initialize();
    // No load is requested here: the view created earlier starts its own once the SDK is ready.
    StepSeconds(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(paid, 0) << "not visible yet";
    Sdk().Banners().Show("b");
    StepFrames(1);
    EXPECT_EQ(paid, 1);
    Sdk().Banners().Show("b");
    StepFrames(1);
    EXPECT_EQ(paid, 1) << "one impression per loaded ad";
    // Long enough for the 10 s refresh and the 0.5 s load after it, but too short for a second
    // refresh. The new ad is visible on arrival, so it pays at once.
    StepSeconds(11);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(paid, 2);
    Sdk().Banners().Hide("b");
    // Two refresh intervals, in which a visible view would have loaded again.
    StepSeconds(20);
    EXPECT_EQ(loaded, 2) << "a hidden view does not refresh";
}

} // namespace
