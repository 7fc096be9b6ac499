/*
 * Drives the attribution service from configuration through start to the records it keeps and the
 * answers it gives. What is sent is recorded in memory and as one JSON object per line in a file,
 * in the order of the calls. Identifiers and deep links instead come back through callbacks queued
 * for the main thread, so those tests have to settle the service first. The service is a single
 * shared instance, which is why the fixture resets it before and after each test.
 */
#include "sdk/attribution/AttributionService.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using sdk::AttributionService;

namespace {

class AttributionServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Leftover callbacks are cleared first, and this thread is marked as the main one before
        // the service can queue anything for it. The reset comes before the configuration so that
        // the new directory is given to a fresh service.
        engine::MainThread::Clear();
        engine::MainThread::MarkCurrent();
        Service().Reset();
        std::random_device seed;
        // Two random numbers in the name keep parallel or repeated runs from sharing an events
        // file.
        dataDir = std::filesystem::temp_directory_path() /
                  ("webrope-attribution-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(dataDir);
        Service().Configure(dataDir, {});
    }
    void TearDown() override {
        // The service is reset before its directory is deleted. The error code overload keeps a
        // failed deletion from throwing out of the teardown.
        Service().Reset();
        engine::MainThread::Clear();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    static AttributionService& Service() { return AttributionService::Get(); }
    // Lets the service's thread hand over its answers and runs them, as frames would.
    static void Settle() {
        // A callback run by the drain can give the service new work, so one pass may not be
        // enough. The loop ends when a drain ran nothing and the service is idle without waiting;
        // the limit of 100 rounds turns an endless exchange into a failure.
        for (int round = 0; round < 100; ++round) {
            ASSERT_TRUE(Service().WaitIdle());
            if (engine::MainThread::Drain() == 0 && Service().WaitIdle(std::chrono::milliseconds(0))) return;
        }
        FAIL() << "the service kept producing work";
    }
    static sdk::AttributionConfig Config() {
        sdk::AttributionConfig config;
        config.appToken = "testapptoken";
        config.environment = sdk::AttributionEnvironment::Production;
        return config;
    }
    // A missing file gives an empty list, while a line that isn't valid JSON throws and fails the
    // test.
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir / AttributionService::EventsFileName);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::filesystem::path dataDir;
};

TEST_F(AttributionServiceTest, EventsBeforeTheStartAreRefusedAndNothingIsSent) {
    engine::LogCapture log;
    Service().TrackEvent(sdk::AttributionEvent("abc123"));
    Service().TrackAdRevenue(sdk::AttributionAdRevenue("admob_sdk"));
    // One refused event and one refused ad revenue make 2, and neither leaves a trace in the
    // records or on disk.
    EXPECT_EQ(Service().RefusedCount(), 2);
    EXPECT_TRUE(Service().Records().empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir / AttributionService::EventsFileName));
    EXPECT_TRUE(log.Contains("not started", engine::LogLevel::Error));
}

TEST_F(AttributionServiceTest, StartedServiceWritesWhatItSendsToTheFile) {
    Service().Start(Config());
    sdk::AttributionEvent event("abc123");
    event.AddCallbackParameter("level", "12");
    event.SetRevenue(0.5, "USD");
    Service().TrackEvent(event);
    sdk::AttributionAdRevenue revenue("applovin_max_sdk");
    revenue.SetRevenue(0.0123, "USD");
    revenue.impressionsCount = 1;
    revenue.network = "AppLovin";
    revenue.unit = "inter_main";
    revenue.placement = "level_end";
    Service().TrackAdRevenue(revenue);

    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines, Service().Records());
    EXPECT_EQ(lines[0]["type"], "start");
    EXPECT_EQ(lines[0]["environment"], "production");
    EXPECT_EQ(lines[1]["token"], "abc123");
    EXPECT_EQ(lines[1]["callbackParameters"]["level"], "12");
    EXPECT_EQ(lines[1]["revenue"], 0.5);
    EXPECT_EQ(lines[2]["type"], "ad_revenue");
    EXPECT_EQ(lines[2]["source"], "applovin_max_sdk");
    EXPECT_EQ(lines[2]["network"], "AppLovin");
    EXPECT_EQ(lines[2]["unit"], "inter_main");
    EXPECT_EQ(lines[2]["placement"], "level_end");
    EXPECT_EQ(lines[2]["impressionsCount"], 1);
    EXPECT_EQ(lines[2]["revenue"], 0.0123);
    EXPECT_EQ(lines[2]["currency"], "USD");
}

TEST_F(AttributionServiceTest, TheStartRecordsAFingerprintOfTheAppTokenNeverTheToken) {
    struct Case {
        const char* token;
        const char* fingerprint; // 32-bit FNV-1a
    };
    // For "a" the hash starts at 811c9dc5, is combined with 61 by exclusive or to give 811c9da4,
    // and is multiplied by 01000193, which leaves e40c292c in 32 bits.
    const Case cases[] = {{"a", "e40c292c"}, {"testapptoken", "acbf4189"}};
    for (const Case& c : cases) {
        Service().Reset();
        Service().Configure(dataDir);
        // The directory is shared by all cases, so the earlier file is removed to make the start
        // the only line.
        std::filesystem::remove(dataDir / AttributionService::EventsFileName);
        sdk::AttributionConfig config = Config();
        config.appToken = c.token;
        Service().Start(config);
        const auto lines = FileLines();
        ASSERT_EQ(lines.size(), 1u) << c.token;
        EXPECT_EQ(lines[0]["appTokenFingerprint"], c.fingerprint) << c.token;
        EXPECT_FALSE(lines[0].contains("appToken")) << c.token;
    }
    // The file now holds the last case, whose token is long enough to search for in the raw text
    // under whatever field name it might appear.
    std::ifstream in(dataDir / AttributionService::EventsFileName);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.find("testapptoken"), std::string::npos) << text;
}

TEST_F(AttributionServiceTest, RequiredFieldsAreEnforcedLikeTheRealService) {
    engine::LogCapture log;
    sdk::AttributionConfig noToken = Config();
    noToken.appToken.clear();
    Service().Start(noToken);
    EXPECT_FALSE(Service().IsStarted());
    EXPECT_TRUE(log.Contains("missing app token", engine::LogLevel::Error));

    Service().Start(Config());
    // The second start only warns. The record count below shows that it adds no second start
    // record.
    Service().Start(Config());
    EXPECT_TRUE(log.Contains("already started", engine::LogLevel::Warning));
    Service().TrackEvent(sdk::AttributionEvent(""));
    Service().TrackAdRevenue(sdk::AttributionAdRevenue(""));
    // The empty event token and the empty ad source are the two refusals; the failed and the
    // repeated start are not counted.
    EXPECT_EQ(Service().RefusedCount(), 2);
    sdk::AttributionEvent negative("abc123");
    // A negative amount costs the event its revenue but not its place in the records.
    negative.SetRevenue(-1.0, "USD");
    Service().TrackEvent(negative);
    const auto records = Service().Records();
    ASSERT_EQ(records.size(), 2u) << "one start, one event";
    EXPECT_FALSE(records[1].contains("revenue")) << "an invalid revenue is left out, the event is kept";
}

TEST_F(AttributionServiceTest, DeviceIdAskedBeforeTheStartIsAnsweredOnTheMainThreadAfterIt) {
    const std::thread::id mainId = std::this_thread::get_id();
    std::optional<std::string> id;
    std::thread::id answeredOn;
    Service().GetDeviceId([&](const std::string& value) {
        id = value;
        answeredOn = std::this_thread::get_id();
    });
    // Settling here shows that the question is held back, not answered with an empty id. The same
    // callback is then answered once the service has started.
    Settle();
    EXPECT_FALSE(id) << "no id before the first session";
    Service().Start(Config());
    Settle();
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, sdk::AttributionScenario().deviceId);
    EXPECT_EQ(answeredOn, mainId);
}

TEST_F(AttributionServiceTest, AdvertisingIdIsEmptyWhenTheUserLimitedAdTracking) {
    // The service is never started in this test, so the advertising id, unlike the device id, must
    // be available without a session.
    for (const bool limited : {false, true}) {
        sdk::AttributionScenario scenario;
        scenario.limitAdTracking = limited;
        Service().SetScenario(scenario);
        std::optional<std::string> id;
        Service().GetAdvertisingId([&](const std::string& value) { id = value; });
        Settle();
        ASSERT_TRUE(id);
        EXPECT_EQ(id->empty(), limited);
    }
}

TEST_F(AttributionServiceTest, DeferredDeepLinkGoesToTheCallbackOrIsOpened) {
    sdk::AttributionScenario scenario;
    scenario.deferredDeepLink = "webrope://skins/7";
    Service().SetScenario(scenario);
    sdk::AttributionConfig config = Config();
    // Opening is allowed in both halves of the test; only the presence of a callback differs.
    config.deferredDeepLinkOpening = true;
    std::string received;
    config.deferredDeepLinkCallback = [&](const std::string& link) { received = link; };
    Service().Start(config);
    Settle();
    EXPECT_EQ(received, "webrope://skins/7");

    Service().Reset();
    // The scenario is set again because the service has just been reset.
    Service().SetScenario(scenario);
    config.deferredDeepLinkCallback = nullptr;
    Service().Start(config);
    // Read without settling, so the opened link must already be recorded when Start returns. The
    // two records are the start and the link.
    const auto records = Service().Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["type"], "deep_link_opened");
}

TEST_F(AttributionServiceTest, ResetDropsAnswersNotYetDelivered) {
    bool answered = false;
    Service().Start(Config());
    Service().GetDeviceId([&](const std::string&) { answered = true; });
    // Lets the answer reach the main thread's queue, so that the reset has something to drop.
    ASSERT_TRUE(Service().WaitIdle());
    Service().Reset();
    engine::MainThread::Drain();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(Service().IsStarted());
}

} // namespace
