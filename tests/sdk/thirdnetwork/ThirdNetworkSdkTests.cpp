/*
 * Follows an app-open ad from the load request through showing, impression and dismissal, and
 * checks how load failures and scenario files are handled. The loader's callbacks append to one
 * list of notices, so a single comparison covers both what happened and in which order. The tests
 * step the world's frames after a request before they look at the results.
 */
#include "sdk/thirdnetwork/ThirdNetworkAppOpenAdLoader.h"

#include "sdk/ads/AdScreen.h"
#include "sdk/thirdnetwork/ThirdNetworkSdk.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

class ThirdNetworkSdkTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        loader = std::make_shared<sdk::ThirdNetworkAppOpenAdLoader>();
        loader->OnAdLoaded.Add([this](std::shared_ptr<sdk::ThirdNetworkAppOpenAd> loaded) {
            ad = loaded;
            notices.push_back("loaded");
        });
        loader->OnAdFailedToLoad.Add([this](sdk::ThirdNetworkAdRequestError error) {
            // An empty unit id leaves the text with a trailing space, as in "failed 2 ".
            notices.push_back("failed " + std::to_string(error.code) + " " + error.adUnitId);
        });
    }
    // The SDK object is shared by the tests, so it is reset here, while the test world still
    // stands, to keep a scenario from reaching the next test.
    void TearDown() override {
        sdk::ThirdNetworkSdk::Get().Reset();
        TestWorld::TearDown();
    }

    std::shared_ptr<sdk::ThirdNetworkAppOpenAdLoader> loader;
    std::shared_ptr<sdk::ThirdNetworkAppOpenAd> ad;
    std::vector<std::string> notices;
};

TEST_F(ThirdNetworkSdkTest, AnImpressionReportCarriesTheRevenueAsText) {
    loader->LoadAd({"aoa"});
    // At the default 1/60 s this is 36 frames, in which the load must finish.
    StepSeconds(0.6f);
    ASSERT_TRUE(ad);
    std::string report;
    ad->OnAdShown.Add([this] { notices.push_back("shown"); });
    ad->OnAdImpression.Add([&](sdk::ThirdNetworkImpressionData data) { report = data.rawData; });
    ad->OnAdDismissed.Add([this] { notices.push_back("dismissed"); });
    ad->Show();
    StepFrames(1);
    EXPECT_EQ(nlohmann::json::parse(report).at("revenue_USD"), "0.0123");
    sdk::AdScreen::CloseShowingAd();
    StepFrames(1);
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded", "shown", "dismissed"}));
}

TEST_F(ThirdNetworkSdkTest, NoFillAndAnEmptyUnitFailToLoad) {
    sdk::ThirdNetworkScenario scenario;
    scenario.defaultUnit.fill = false;
    scenario.defaultUnit.errorCode = 4;
    sdk::ThirdNetworkSdk::Get().SetScenario(scenario);
    loader->LoadAd({"aoa"});
    loader->LoadAd({""});
    StepSeconds(0.6f);
    // The empty unit was requested second but fails first, and with its own code 2 rather than the
    // scenario's 4.
    EXPECT_EQ(notices, (std::vector<std::string>{"failed 2 ", "failed 4 aoa"}));
}

TEST_F(ThirdNetworkSdkTest, AScenarioFileIsReadAndABadOneChangesNothing) {
    WriteDataFile(sdk::ThirdNetworkSdk::ScenarioFileName, R"({"units": {"aoa": {"revenueUsd": "0.5"}}})");
    ASSERT_TRUE(sdk::ThirdNetworkSdk::Get().LoadScenarioFrom(dataDir));
    EXPECT_EQ(sdk::ThirdNetworkSdk::Get().Scenario().Unit("aoa").revenueUsd, "0.5");
    const std::string path = WriteDataFile(sdk::ThirdNetworkSdk::ScenarioFileName, R"({"units": [1]})");
    EXPECT_FALSE(sdk::ThirdNetworkSdk::Get().LoadScenarioFrom(dataDir));
    EXPECT_TRUE(log.Contains(path + ": field \"units\" must be an object", engine::LogLevel::Error));
    // The 0.5 of the first file must outlast the rejected one.
    EXPECT_EQ(sdk::ThirdNetworkSdk::Get().Scenario().Unit("aoa").revenueUsd, "0.5");
}

} // namespace
