/*
 * Exercises the second network's SDK: starting it, loading and showing fullscreen ads, banner
 * views, native overlays and reading its scenario file. Loads answer through a callback that the
 * fixture stores as an ad or an error, so a test steps time past the load and then looks at those
 * fields. Events are recorded once Listen has subscribed to the loaded ad, which puts the order as
 * load, step, listen, show. The SDK and the ad screen are shared, so the fixture sets a known
 * scenario first and resets the SDK at the end.
 */
#include "sdk/secondnetwork/SecondNetworkSdk.h"

#include "engine/system/Screen.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/secondnetwork/SecondNetworkBannerView.h"
#include "sdk/secondnetwork/SecondNetworkFullscreenAd.h"
#include "sdk/secondnetwork/SecondNetworkNativeOverlayAd.h"
#include "support/TestWorld.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The second network notifying on the main thread, so these tests run on one thread.
class SecondNetworkSdkTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        sdk::SecondNetworkScenario scenario;
        scenario.callbackThread = sdk::CallbackThread::Main;
        scenario.defaultUnit.loadSeconds = 0.5;
        Sdk().SetScenario(scenario);
    }
    void TearDown() override {
        Sdk().Reset();
        engine::Screen::Reset();
        TestWorld::TearDown();
    }
    static sdk::SecondNetworkSdk& Sdk() { return sdk::SecondNetworkSdk::Get(); }
    void Initialize() {
        // A null callback is accepted when nobody needs to hear of the completion.
        Sdk().Initialize(nullptr);
        StepSeconds(0.4f);
        ASSERT_TRUE(Sdk().IsInitialized());
    }
    // Returns before the result is there. The callback later overwrites both fields, leaving one
    // of them empty, so time has to be stepped before reading either.
    void Load(const std::string& unitId,
              sdk::SecondNetworkAdFormat format = sdk::SecondNetworkAdFormat::Interstitial) {
        sdk::SecondNetworkFullscreenAd::Load(format, unitId, {},
                                             [this](std::shared_ptr<sdk::SecondNetworkFullscreenAd> loaded,
                                                    std::optional<sdk::SecondNetworkAdError> failure) {
                                                 ad = loaded;
                                                 error = failure;
                                             });
    }
    // Subscribes to the ad currently held, so it needs a finished load and has to be repeated for
    // each new ad.
    void Listen() {
        ad->OnImpressionRecorded.Add([this] { notices.push_back("impression"); });
        ad->OnPaid.Add([this](sdk::SecondNetworkAdValue value) {
            notices.push_back("paid " + std::to_string(value.valueMicros) + " " + value.currencyCode);
        });
        ad->OnContentClosed.Add([this] { notices.push_back("closed"); });
        ad->OnContentFailed.Add(
            [this](sdk::SecondNetworkAdError e) { notices.push_back("failed " + e.message); });
    }

    // Keeps a reference to the ad while it is shown; a later load replaces it.
    std::shared_ptr<sdk::SecondNetworkFullscreenAd> ad;
    std::optional<sdk::SecondNetworkAdError> error;
    std::vector<std::string> notices;
};

TEST_F(SecondNetworkSdkTest, ALoadWithoutInitialisationFailsAndOneDuringItWaitsForIt) {
    // Without a running initialisation there is nothing to wait for, so the load fails within a
    // frame.
    Load("unit");
    StepFrames(1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "The SDK is not initialized");
    error.reset();

    int completions = 0;
    Sdk().Initialize([&] { ++completions; });
    Load("unit");
    StepSeconds(0.2f);
    EXPECT_FALSE(ad);
    EXPECT_EQ(Sdk().LoadCount("unit"), 0) << "the load starts once the SDK is ready";
    // Makes 0.9 s since Initialize: at most 0.4 s to start, as the fixture's helper relies on,
    // then 0.5 s to load.
    StepSeconds(0.7f);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(error);
    Sdk().Initialize([&] { ++completions; });
    StepFrames(1);
    EXPECT_EQ(completions, 2) << "an initialised SDK answers again";
    // Counts the calls, including the one made when the SDK was already running.
    EXPECT_EQ(Sdk().InitializeCallCount(), 2);
}

TEST_F(SecondNetworkSdkTest, AnAdIsShownOnceAndReportsItsPaidValueInMicros) {
    // Starts from the fixture's scenario, because a new one would lose the main-thread callbacks
    // these tests depend on.
    sdk::SecondNetworkScenario scenario = Sdk().Scenario();
    scenario.units["unit"].paidMicros = 12345;
    scenario.units["unit"].currency = "EUR";
    Sdk().SetScenario(scenario);
    Initialize();
    Load("unit");
    StepSeconds(0.6f);
    ASSERT_TRUE(ad);
    Listen();
    ad->Show();
    StepFrames(1);
    EXPECT_TRUE(sdk::AdScreen::IsShowing());
    // The ad is still on screen here. The second attempt is reported as a failure and leaves the
    // first showing intact, so the close still follows.
    ad->Show();
    StepFrames(1);
    sdk::AdScreen::CloseShowingAd();
    StepFrames(1);
    // Micros are millionths of the currency unit, so 12345 stands for 0.012345 EUR.
    EXPECT_EQ(notices, (std::vector<std::string>{"impression", "paid 12345 EUR",
                                                 "failed The ad has already been shown", "closed"}));
}

TEST_F(SecondNetworkSdkTest, ADestroyedAdNotifiesNothingMore) {
    Initialize();
    Load("unit");
    StepSeconds(0.6f);
    ASSERT_TRUE(ad);
    Listen();
    ad->Show();
    // Destroyed before any frame has run, so the notices that Show would have brought are dropped
    // along with those of a later close.
    ad->Destroy();
    StepFrames(2);
    sdk::AdScreen::CloseShowingAd();
    StepFrames(2);
    EXPECT_TRUE(notices.empty());
}

TEST_F(SecondNetworkSdkTest, ARewardedAdPaysTheRewardBeforeTheCloseWhenWatchedLongEnough) {
    sdk::SecondNetworkScenario scenario = Sdk().Scenario();
    scenario.units["unit"].rewardAfterSeconds = 3;
    Sdk().SetScenario(scenario);
    Initialize();
    // 1 s falls short of the 3 s needed for the reward and 4 s exceeds it. An ad can be shown
    // once, so each pass loads its own.
    for (float watched : {1.0f, 4.0f}) {
        Load("unit", sdk::SecondNetworkAdFormat::Rewarded);
        StepSeconds(0.6f);
        ASSERT_TRUE(ad);
        // Done before subscribing, so the list holds this pass's events alone.
        notices.clear();
        Listen();
        ad->Show([this](sdk::SecondNetworkReward) { notices.push_back("reward"); });
        StepSeconds(watched);
        sdk::AdScreen::CloseShowingAd();
        StepFrames(1);
        // The payment belongs to the impression and comes either way; just the reward depends on
        // the time watched, and it arrives before the close.
        const std::vector<std::string> expected =
            watched < 3 ? std::vector<std::string>{"impression", "paid 2500 USD", "closed"}
                        : std::vector<std::string>{"impression", "paid 2500 USD", "reward", "closed"};
        EXPECT_EQ(notices, expected) << "watched " << watched << " s";
    }
}

TEST_F(SecondNetworkSdkTest, ABannerRequestedCollapsibleComesCollapsibleAndPaysOnItsImpression) {
    engine::Screen::SetDpi(320); // density 2
    auto view = sdk::SecondNetworkBannerView::Create("banner", sdk::SecondNetworkAdSize::Banner(),
                                                     sdk::SecondNetworkAdPosition::Bottom);
    int loaded = 0, paid = 0;
    view->OnLoaded.Add([&] { ++loaded; });
    view->OnPaid.Add([&](sdk::SecondNetworkAdValue) { ++paid; });
    // A banner is 50 units high, and at density 2 (320 / 160) that makes 100 pixels. The height is
    // known before anything has loaded.
    EXPECT_FLOAT_EQ(view->GetHeightInPixels(), 100.0f);
    // The extras ask for a collapsible banner. Initialize is not called in this test, so the load
    // also has to start the SDK.
    view->LoadAd({{{"collapsible", "bottom"}}});
    StepSeconds(1);
    EXPECT_EQ(loaded, 1) << "a view starts the SDK by itself";
    EXPECT_EQ(paid, 1) << "a visible view counts its impression";
    EXPECT_TRUE(view->IsCollapsible());
    EXPECT_EQ(view->LastRequest().extras.at("collapsible"), "bottom");
    view->Hide();
    // A request without the extra replaces the earlier one, so the banner stops being collapsible.
    view->LoadAd({});
    StepSeconds(1);
    EXPECT_FALSE(view->IsCollapsible());
    EXPECT_EQ(paid, 1) << "no impression while hidden";
    // The ad loaded while hidden still has its impression to come, and showing the view counts it.
    view->Show();
    StepFrames(1);
    EXPECT_EQ(paid, 2);
    ASSERT_EQ(Sdk().BannerViews().size(), 1u) << "a live view can be found to be drawn";
    EXPECT_EQ(Sdk().BannerViews()[0], view);
    view->Destroy();
    // Destroying the view takes it off the SDK's list even though the test still holds a pointer
    // to it.
    EXPECT_TRUE(Sdk().BannerViews().empty());
}

TEST_F(SecondNetworkSdkTest, ANativeOverlayIsDrawnFromItsTemplate) {
    Initialize();
    std::shared_ptr<sdk::SecondNetworkNativeOverlayAd> native;
    // The callback ignores the error, so a failed load would show as a null pointer in the check
    // below.
    sdk::SecondNetworkNativeOverlayAd::Load(
        "native", {}, {},
        [&](std::shared_ptr<sdk::SecondNetworkNativeOverlayAd> loaded,
            std::optional<sdk::SecondNetworkAdError>) { native = loaded; });
    StepSeconds(0.6f);
    ASSERT_TRUE(native);
    int impressions = 0;
    native->OnImpressionRecorded.Add([&] { ++impressions; });
    EXPECT_FLOAT_EQ(native->GetTemplateHeightInPixels(), 0.0f) << "nothing drawn yet";
    sdk::SecondNetworkNativeTemplateStyle style;
    style.templateId = "medium";
    // Loading alone gives the overlay no height; rendering gives it a size and, being visible, its
    // impression.
    native->RenderTemplate(style, sdk::SecondNetworkAdPosition::Bottom);
    StepFrames(1);
    EXPECT_FLOAT_EQ(native->GetTemplateHeightInPixels(), 400.0f);
    EXPECT_EQ(impressions, 1);
    // Hiding and showing again does not count a second impression for the same ad.
    native->Hide();
    native->Show();
    StepFrames(1);
    EXPECT_EQ(impressions, 1);
}

TEST_F(SecondNetworkSdkTest, AScenarioFileIsReadAndABadOneChangesNothing) {
    WriteDataFile(sdk::SecondNetworkSdk::ScenarioFileName,
                  R"({"callbackThread": "main", "units": {"u": {"paidMicros": 9000, "currency": "JPY"}}})");
    ASSERT_TRUE(Sdk().LoadScenarioFrom(dataDir));
    EXPECT_EQ(Sdk().Scenario().Unit("u").paidMicros, 9000);
    EXPECT_EQ(Sdk().Scenario().Unit("u").currency, "JPY");
    const std::string path =
        WriteDataFile(sdk::SecondNetworkSdk::ScenarioFileName, R"({"callbackThread": "ui"})");
    // An unknown thread name rejects the file, and the error lists the accepted values.
    EXPECT_FALSE(Sdk().LoadScenarioFrom(dataDir));
    EXPECT_TRUE(log.Contains(path + ": field \"callbackThread\" must be \"main\" or \"sdk\"",
                             engine::LogLevel::Error));
    // Still the first file's value: the rejected file has no units, and it did not clear the ones
    // already loaded.
    EXPECT_EQ(Sdk().Scenario().Unit("u").paidMicros, 9000);
}

} // namespace
