/*
 * Checks how the app-open adapter turns impression reports into the ad's value, and how the
 * report's text is read. The report is JSON whose revenue_USD field holds a decimal number as
 * text; FromJson() parses the document and Revenue() the text, so a well-formed report can still
 * have no revenue. The adapter's value starts at 0 and stays as it was when no revenue could be
 * read.
 */
#include "foundation/ads/adapters/yandex/YandexAppOpenAd.h"

#include "AdapterRecorder.h"
#include "foundation/ads/AdsFixture.h"
#include "foundation/ads/adapters/yandex/YandexAdImpressionData.h"

using namespace RerozevavFoundation::Ads;
using Strings = std::vector<std::string>;

namespace {

class YandexAppOpenAdTest : public AdsFixture {
protected:
    void ShowOnce(YandexAppOpenAd& adapter) {
        adapter.LoadAd();
        // A failed ASSERT_TRUE returns from this helper only; the calling test goes on and is
        // marked as failed.
        ASSERT_TRUE(FramesUntil([&] { return adapter.IsLoaded(); }));
        adapter.Show("app_start");
        Frames(1);
        sdk::AdScreen::CloseShowingAd();
        Frames(1);
        adapter.Destroy();
    }
};

TEST_F(YandexAppOpenAdTest, AnImpressionsRevenueBecomesTheAdsValue) {
    auto adapter = std::make_shared<YandexAppOpenAd>();
    AdapterRecorder recorder(*adapter);
    adapter->LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return adapter->IsLoaded(); }));
    EXPECT_EQ(adapter->LoadedNetworkName(), "Yandex");
    EXPECT_DOUBLE_EQ(adapter->AdValue(), 0.0) << "0 until the first impression";
    // The report comes with the impression, so the value is still 0 after the load and 0.0123 one
    // frame after the show. Destroy() drops the ad but leaves the value.
    adapter->Show("app_start");
    Frames(1);
    EXPECT_DOUBLE_EQ(adapter->AdValue(), 0.0123);
    sdk::AdScreen::CloseShowingAd();
    Frames(1);
    adapter->Destroy();
    EXPECT_FALSE(adapter->IsLoaded());
    EXPECT_DOUBLE_EQ(adapter->AdValue(), 0.0123) << "kept across ads";
    EXPECT_EQ(recorder.events, (Strings{"loaded", "showed app_start", "closed"}));
}

TEST_F(YandexAppOpenAdTest, AReportWithoutAReadableRevenueChangesNothing) {
    // The entries miss in different ways: no field, text that is not a number, characters after or
    // before the number, a JSON number in place of text, empty text, hex, no JSON at all, and an
    // array as the root.
    const char* reports[] = {R"({})",
                             R"({"revenue_USD": "abc"})",
                             R"({"revenue_USD": "0.5x"})",
                             R"({"revenue_USD": 0.5})",
                             R"({"revenue_USD": ""})",
                             R"({"revenue_USD": "0x1A"})",
                             R"({"revenue_USD": " 0.5"})",
                             "not json",
                             R"(["0.1"])"};
    for (const char* report : reports) {
        sdk::ThirdNetworkUnitScenario unit;
        unit.impressionJson = report;
        ThirdNetworkUnit(YandexAoa, unit);
        // A new adapter per report starts again from 0, so the result of one report cannot carry
        // into the next.
        auto adapter = std::make_shared<YandexAppOpenAd>();
        ShowOnce(*adapter);
        EXPECT_DOUBLE_EQ(adapter->AdValue(), 0.0) << report;
    }
}

TEST_F(YandexAppOpenAdTest, TheRuntimeIdIsUsedWhenThereIsOne) {
    UseSettings(
        R"({"_dynamicIds": {"yandexAoa": "runtime-aoa"}, "_yandex": {"adnroid": {"aoa": "yandex-aoa"}}})");
    auto adapter = std::make_shared<YandexAppOpenAd>();
    adapter->LoadAd();
    Frames(1);
    EXPECT_EQ(sdk::ThirdNetworkSdk::Get().LoadCount("runtime-aoa"), 1);
    EXPECT_EQ(sdk::ThirdNetworkSdk::Get().LoadCount(YandexAoa), 0);
}

TEST_F(YandexAppOpenAdTest, LoadAndShowFailuresBecomeTheirEvents) {
    sdk::ThirdNetworkUnitScenario unit;
    unit.failFirstLoads = 1;
    unit.showFails = true;
    ThirdNetworkUnit(YandexAoa, unit);
    auto adapter = std::make_shared<YandexAppOpenAd>();
    AdapterRecorder recorder(*adapter);
    adapter->LoadAd();
    Seconds(1);
    // Only the first load is set to fail, and the test itself asks again. The failed show gives
    // "show failed" without a "showed" before it.
    adapter->LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return adapter->IsLoaded(); }));
    adapter->Show("app_start");
    Frames(1);
    EXPECT_EQ(recorder.events, (Strings{"load failed", "loaded", "show failed"}));
}

TEST(YandexAdImpressionDataTest, RevenueIsReadFromDecimalTextOnly) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {R"({"revenue_USD": "0.0123"})", 0.0123},    {R"({"revenue_USD": "12"})", 12.0},
        {R"({"revenue_USD": "1e-3"})", 0.001},       {R"({"revenue_USD": " "})", std::nullopt},
        {R"({"revenue_USD": "nan"})", std::nullopt}, {R"({"other": "1"})", std::nullopt}};
    // Each of these documents must give data even when its revenue is absent; only the malformed
    // text after the loop gives none. "1e-3" is read as 0.001.
    for (const auto& [json, revenue] : cases) {
        const auto data = YandexAdImpressionData::FromJson(json);
        ASSERT_TRUE(data) << json;
        EXPECT_EQ(data->Revenue(), revenue) << json;
    }
    EXPECT_FALSE(YandexAdImpressionData::FromJson("{broken"));
}

// Decimal digits with an optional fraction and exponent, nothing around them: the platforms write
// small revenues in exponent form, but never in hex, with blanks or with a locale's comma.
TEST(YandexAdImpressionDataTest, OnlyThePlainDecimalTextIsARevenue) {
    // "1e400" has a valid decimal form but exceeds the range of a double, so it gives no revenue
    // instead of infinity; "1e" lacks the digits of its exponent.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0.5", 0.5},
        {"1e3", 1000.0},
        {"2.5E-4", 0.00025},
        {"7", 7.0},
        {"0x1A", std::nullopt},
        {" 0.5", std::nullopt},
        {"0.5 ", std::nullopt},
        {"\t0.5", std::nullopt},
        {"+0.5", std::nullopt},
        {"0,5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"infinity", std::nullopt},
        {"1e400", std::nullopt},
        {"1e", std::nullopt},
    };
    for (const auto& [text, revenue] : cases) {
        YandexAdImpressionData data;
        // Setting the field directly skips the JSON step, so the rule for the text is tested by
        // itself.
        data.revenue_USD = text;
        EXPECT_EQ(data.Revenue(), revenue) << '"' << text << '"';
    }
}

} // namespace
