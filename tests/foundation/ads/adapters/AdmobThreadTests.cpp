/*
 * Runs the second network with its callbacks on a thread of the SDK's own and checks that adapter
 * events still reach listeners on the main thread. The fixture notes the main thread's id, and the
 * watchers add to offMain for an event heard elsewhere, so zero is a pass. The tests drive load,
 * show and close by pumping frames, and AdapterRecorder keeps the order in which the events came.
 */
#include "AdapterRecorder.h"
#include "engine/core/SceneObject.h"
#include "foundation/ads/AdAnalyticsFixture.h"
#include "foundation/ads/adapters/admob/AdmobInterstitialAd.h"
#include "foundation/ads/adapters/admob/AdmobManager.h"
#include "foundation/ads/adapters/admob/AdmobRewardedAd.h"
#include "foundation/ads/facades/TRXRewardedAd.h"

#include <atomic>
#include <thread>

using namespace RerozevavFoundation::Ads;
using Strings = std::vector<std::string>;

namespace {

// The second network answering on its own thread, as the real one may.
class AdmobThreadTest : public AdAnalyticsFixture {
protected:
    // The scenario is set before a test makes an adapter. gtest runs SetUp() on the same thread as
    // the test body, so the id taken here is that of the thread which pumps the frames.
    void SetUp() override {
        AdAnalyticsFixture::SetUp();
        sdk::SecondNetworkScenario scenario;
        scenario.callbackThread = sdk::CallbackThread::Sdk;
        scenario.defaultUnit.rewardAfterSeconds = 1.0;
        sdk::SecondNetworkSdk::Get().SetScenario(scenario);
        mainThread = std::this_thread::get_id();
    }
    // Records whether each event of the adapter came on the main thread.
    template <typename A> void WatchThreads(A& adapter) {
        // The comparison adds 1 for a wrong thread and 0 otherwise. The pointer argument is
        // ignored, so one check serves adapters of different types.
        auto check = [this](auto*...) { offMain += std::this_thread::get_id() != mainThread; };
        adapter.OnAdLoaded().Add([check](auto* a) { check(a); });
        adapter.OnAdShowed().Add([check](auto* a, std::string) { check(a); });
        adapter.OnAdClosed().Add([check](auto* a) { check(a); });
        adapter.OnAdLoadFailed().Add([check](auto* a) { check(a); });
    }

    std::thread::id mainThread;
    // Atomic because an event on the wrong thread would be counted from that thread while the test
    // reads the total.
    std::atomic<int> offMain{0};
};

TEST_F(AdmobThreadTest, EveryContractEventAndTheImpressionReportComeOnTheMainThread) {
    auto adapter = std::make_shared<AdmobInterstitialAd>();
    AdapterRecorder recorder(*adapter);
    WatchThreads(*adapter);
    adapter->LoadAd(); // before the SDK is ready: the load must not be lost
    ASSERT_TRUE(FramesUntil([&] { return !recorder.events.empty(); }));
    EXPECT_TRUE(AdmobManager::Instance().IsInitialized());
    adapter->Show("level_end");
    Frames(2);
    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    EXPECT_EQ(recorder.events, (Strings{"loaded", "showed level_end", "closed"}));
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(EventNames(), Strings{"ad_impression"})
        << "the paid notice's report, sent from the main thread";
    EXPECT_DOUBLE_EQ(adapter->AdValue(), 100.0);
    ASSERT_EQ(Attribution("ad_revenue").size(), 1u);
}

TEST_F(AdmobThreadTest, AnEmptyUnitIdFailsThroughTheDispatcher) {
    // An empty android section leaves the interstitial without a unit id; the failure still has to
    // come as an event on the main thread.
    UseSettings(R"({"_admob": {"android": {}}})");
    auto adapter = std::make_shared<AdmobInterstitialAd>();
    AdapterRecorder recorder(*adapter);
    WatchThreads(*adapter);
    adapter->LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return !recorder.events.empty(); }));
    EXPECT_EQ(recorder.events, Strings{"load failed"});
    EXPECT_EQ(offMain.load(), 0);
}

TEST_F(AdmobThreadTest, TheRewardComesOnTheMainThreadAheadOfTheClose) {
    auto adapter = std::make_shared<AdmobRewardedAd>();
    AdapterRecorder recorder(*adapter);
    WatchThreads(*adapter);
    adapter->OnAdRewardSuccess().Add([this](auto*) { offMain += std::this_thread::get_id() != mainThread; });
    adapter->LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return !recorder.events.empty(); }));
    adapter->Show("revive");
    // The reward is due after 1 second, so 2 seconds earn it before the close.
    Seconds(2);
    sdk::AdScreen::CloseShowingAd();
    Frames(2);
    EXPECT_EQ(recorder.events, (Strings{"loaded", "showed revive", "reward", "closed"}));
    EXPECT_EQ(offMain.load(), 0);
}

TEST_F(AdmobThreadTest, TheRewardFromTheSdksThreadPaysTheShowingAd) {
    UseSettings(R"({"_rewarded": {"android": [{"adPlatform": "Admob"}]},
                    "_admob": {"android": {"rewarded": "admob-rewarded"}}})");
    auto* facade = root->AddComponent<TRXRewardedAd>();
    facade->Init();
    ASSERT_TRUE(FramesUntil([&] { return facade->IsAdLoaded(); }));
    std::vector<bool> closes;
    // With the reward due after 1 second, watching for 2 gives true and closing at 0.5 gives
    // false. Each round ends by waiting for the next ad, because the facade loads again by itself
    // and the following Show() needs one ready.
    for (float watched : {2.0f, 0.5f}) {
        facade->Show(
            "revive", [] {}, [&](bool rewarded) { closes.push_back(rewarded); });
        ASSERT_TRUE(facade->IsShowing());
        Seconds(watched);
        sdk::AdScreen::CloseShowingAd();
        ASSERT_TRUE(FramesUntil([&] { return !facade->IsShowing(); }, 10));
        ASSERT_TRUE(FramesUntil([&] { return facade->IsAdLoaded(); }));
    }
    EXPECT_EQ(closes, (std::vector<bool>{true, false}));
}

TEST_F(AdmobThreadTest, ManyAdaptersLoadingTogetherEachGetTheirAd) {
    std::vector<std::shared_ptr<AdmobInterstitialAd>> adapters;
    for (int i = 0; i < 6; ++i) {
        adapters.push_back(std::make_shared<AdmobInterstitialAd>());
        adapters.back()->LoadAd();
    }
    ASSERT_TRUE(FramesUntil([&] {
        for (const auto& a : adapters)
            if (!a->IsLoaded()) return false;
        return true;
    }));
    // All six share one unit id, so its count is the sum of one load per adapter.
    EXPECT_EQ(sdk::SecondNetworkSdk::Get().LoadCount(AdmobInter), 6);
    adapters.clear(); // gone while nothing is pending
    Frames(2);
}

} // namespace
