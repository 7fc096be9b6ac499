/*
 * Runs the remote config client through its three steps: setting defaults, fetching the server
 * file and activating what was fetched. Each step is a task on the service's own thread, so the
 * tests start it, settle the service and only then look at the getters. Fetched values stay out of
 * sight until an activation succeeds, and a default keeps answering for a key that the server
 * doesn't supply. The failure tests first put known values in place where they need them, then
 * check that a failed step leaves the getters' answers unchanged.
 */
#include "sdk/analytics/RemoteConfigClient.h"

#include "AnalyticsServiceFixture.h"

#include <optional>
#include <thread>

using sdk::FetchStatus;
using sdk::ValueSource;
using namespace std::chrono_literals;

namespace {

class RemoteConfigClientTest : public AnalyticsServiceFixture {
protected:
    // The base fixture comes first because the dependency check needs the service that it
    // prepares. Some tests script a different scenario later and then repeat the check themselves.
    void SetUp() override {
        AnalyticsServiceFixture::SetUp();
        CheckDependencies();
    }
    sdk::RemoteConfigClient& Config() { return Service().RemoteConfig(); }

    // Fetches with no cache and returns the outcome.
    bool FetchNow() {
        // The callback writes to this local by reference, so the service has to settle before the
        // function returns. If it is still empty after that, no answer came: the expectation fails
        // and the caller gets false.
        std::optional<bool> outcome;
        Config().Fetch(0s, [&](const sdk::TaskResult& r) { outcome = r.succeeded; });
        Settle();
        EXPECT_TRUE(outcome);
        return outcome.value_or(false);
    }
    // Gives one of three outcomes: true when activation changed the values, false when it
    // succeeded with nothing new, and an empty optional when it failed or never answered.
    // Comparing with std::optional<bool>(false) therefore also proves that the activation
    // succeeded.
    std::optional<bool> ActivateNow() {
        std::optional<bool> activated;
        Config().Activate([&](const sdk::TaskResult& r, bool changed) {
            if (r.succeeded) activated = changed;
        });
        Settle();
        return activated;
    }
    void SetDefaults(sdk::RemoteConfigClient::Values values) {
        Config().SetDefaults(std::move(values), {});
        Settle();
    }
};

TEST_F(RemoteConfigClientTest, SetDefaultsContinuesOnTheTaskThread) {
    // Atomic because the callback writes these on the task thread while the test body reads them
    // on its own.
    std::atomic<bool> onTaskThread{false};
    std::atomic<bool> succeeded{false};
    Config().SetDefaults({{"trx_native_ads_enabled", true}}, [&](const sdk::TaskResult& r) {
        onTaskThread = Service().IsTaskThread();
        succeeded = r.succeeded;
    });
    // Waits without draining the main thread, so the callback can only have run on the task
    // thread.
    ASSERT_TRUE(Service().WaitIdle());
    EXPECT_EQ(engine::MainThread::PendingCount(), 0) << "nothing goes through the main thread";
    EXPECT_TRUE(onTaskThread);
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(Config().GetBool("trx_native_ads_enabled"));
    EXPECT_EQ(Config().GetValue("trx_native_ads_enabled").source, ValueSource::Default);
}

TEST_F(RemoteConfigClientTest, KeyWithoutDefaultOrValueIsStatic) {
    const sdk::RemoteValue value = Config().GetValue("unknown");
    EXPECT_EQ(value.source, ValueSource::Static);
    EXPECT_EQ(Config().GetString("unknown"), "");
    EXPECT_FALSE(Config().GetBool("unknown"));
    EXPECT_EQ(Config().GetInt64("unknown"), 0);
}

TEST_F(RemoteConfigClientTest, FetchWithoutServerFileSucceedsWithNoNewValues) {
    SetDefaults({{"trx_interstitial_interval_in_seconds", 15}});
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::NoFetchYet);
    EXPECT_TRUE(FetchNow());
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Success);
    // The fetch succeeded but brought nothing, so activation succeeds with no change and the
    // default of 15 still answers.
    EXPECT_EQ(ActivateNow(), std::optional<bool>(false));
    EXPECT_EQ(Config().GetInt64("trx_interstitial_interval_in_seconds"), 15);
}

TEST_F(RemoteConfigClientTest, FetchedValuesWaitForActivation) {
    SetDefaults({{"trx_interstitial_interval_in_seconds", 15}, {"trx_latest_version", "1.0.0"}});
    // The interval is sent as the text "45" and is still expected to read as the integer 45; the
    // other two values are a plain boolean and a plain number.
    WriteServerConfig(
        R"({"trx_interstitial_interval_in_seconds": "45", "show_cooldown_ads": true, "ratio": 0.75})");
    ASSERT_TRUE(FetchNow());
    EXPECT_EQ(Config().GetInt64("trx_interstitial_interval_in_seconds"), 15) << "not active yet";
    EXPECT_EQ(ActivateNow(), std::optional<bool>(true));
    EXPECT_EQ(Config().GetInt64("trx_interstitial_interval_in_seconds"), 45);
    EXPECT_EQ(Config().GetValue("trx_interstitial_interval_in_seconds").source, ValueSource::Remote);
    EXPECT_TRUE(Config().GetBool("show_cooldown_ads"));
    EXPECT_DOUBLE_EQ(Config().GetDouble("ratio"), 0.75);
    EXPECT_EQ(Config().GetString("trx_latest_version"), "1.0.0")
        << "keys the server lacks keep their default";
    EXPECT_EQ(ActivateNow(), std::optional<bool>(false)) << "nothing new the second time";
}

TEST_F(RemoteConfigClientTest, ScriptedFailureFailsTheFetch) {
    sdk::AnalyticsScenario scenario;
    scenario.fetchSucceeds = false;
    SetScenario(scenario);
    CheckDependencies();
    // The server file is well formed, so the failure can only come from the scenario.
    WriteServerConfig(R"({"k": 1})");
    EXPECT_FALSE(FetchNow());
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(ActivateNow(), std::optional<bool>(false));
    EXPECT_EQ(Config().GetInt64("k"), 0);
}

TEST_F(RemoteConfigClientTest, UnreadableServerFileFailsAndKeepsEarlierValues) {
    WriteServerConfig(R"({"k": 1})");
    ASSERT_TRUE(FetchNow());
    // An optional is true when it holds a value, so this asserts that the activation succeeded,
    // whatever it says about changes.
    ASSERT_TRUE(ActivateNow());
    // The three texts are a document cut short, a valid document whose root is not an object, and
    // an empty file. After each one k must still read 1.
    for (const char* broken : {R"({"k": )", "[1]", ""}) {
        WriteServerConfig(broken);
        // Created anew in each round, so that an error logged for an earlier text can't satisfy
        // the check for this one.
        engine::LogCapture log;
        EXPECT_FALSE(FetchNow()) << broken;
        EXPECT_TRUE(log.Contains(sdk::AnalyticsService::RemoteConfigFileName, engine::LogLevel::Error))
            << broken;
        EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Failure);
        EXPECT_EQ(ActivateNow(), std::optional<bool>(false));
        EXPECT_EQ(Config().GetInt64("k"), 1);
    }
}

TEST_F(RemoteConfigClientTest, AValueNestedTooDeeplyFailsTheFetchAndKeepsEarlierValues) {
    WriteServerConfig(R"({"k": 1})");
    ASSERT_TRUE(FetchNow());
    ASSERT_TRUE(ActivateNow());
    // The brackets balance, so depth is the only thing wrong with this text. The new k of 2 stands
    // before the deep value and must be dropped with it, because the file is taken whole or not at
    // all.
    WriteServerConfig(R"({"k": 2, "deep": )" + std::string(50000, '[') + std::string(50000, ']') + "}");
    engine::LogCapture log;
    EXPECT_FALSE(FetchNow());
    EXPECT_TRUE(
        log.Contains(std::string(sdk::AnalyticsService::RemoteConfigFileName) + ": nested deeper than",
                     engine::LogLevel::Error));
    EXPECT_EQ(ActivateNow(), std::optional<bool>(false));
    EXPECT_EQ(Config().GetInt64("k"), 1);
}

TEST_F(RemoteConfigClientTest, ScriptedActivationFailureKeepsFetchedValuesInactive) {
    sdk::AnalyticsScenario scenario;
    scenario.activationFails = true;
    SetScenario(scenario);
    CheckDependencies();
    WriteServerConfig(R"({"k": 7})");
    ASSERT_TRUE(FetchNow());
    std::optional<sdk::TaskResult> result;
    Config().Activate([&](const sdk::TaskResult& r, bool) { result = r; });
    Settle();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->succeeded);
    EXPECT_FALSE(result->error.empty());
    // The fetched 7 is waiting but not active, and k has no default, so the getter falls back to
    // 0.
    EXPECT_EQ(Config().GetInt64("k"), 0);
}

TEST_F(RemoteConfigClientTest, FetchWithinTheCacheExpirationDoesNotReadTheServer) {
    WriteServerConfig(R"({"k": 1})");
    ASSERT_TRUE(FetchNow());
    ASSERT_EQ(Config().ServerReadCount(), 1);
    WriteServerConfig(R"({"k": 2})");
    std::optional<bool> outcome;
    // The first fetch is far less than 600 seconds old, so this one succeeds from the cache and
    // the read count stays at 1.
    Config().Fetch(600s, [&](const sdk::TaskResult& r) { outcome = r.succeeded; });
    Settle();
    EXPECT_EQ(outcome, std::optional<bool>(true));
    EXPECT_EQ(Config().ServerReadCount(), 1);
    // Activating shows that the 2 now in the server file was not picked up: k still reads 1
    // afterwards.
    ActivateNow();
    EXPECT_EQ(Config().GetInt64("k"), 1);
}

TEST_F(RemoteConfigClientTest, StatusIsPendingWhileTheFetchRunsAndSetBeforeTheAnswer) {
    sdk::AnalyticsScenario scenario;
    // The delay keeps the fetch running long enough for the test to see the pending status right
    // after the call.
    scenario.latencyMs = 50;
    SetScenario(scenario);
    std::optional<FetchStatus> statusInAnswer;
    // Reads the status inside the callback, which proves that it is updated before the answer is
    // given and not after.
    Config().Fetch(0s, [&](const sdk::TaskResult&) { statusInAnswer = Config().LastFetchStatus(); });
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Pending);
    Settle();
    EXPECT_EQ(statusInAnswer, std::optional<FetchStatus>(FetchStatus::Success));
}

TEST_F(RemoteConfigClientTest, GettersAreSafeWhileTheTaskThreadChangesValues) {
    WriteServerConfig(R"({"k": 3})");
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop)
            (void)Config().GetInt64("k");
    });
    // Queues 60 tasks without waiting between them, so the reader overlaps with defaults, fetches
    // and activations. The last default is 19, yet the activated server value 3 wins in the end.
    for (int i = 0; i < 20; ++i) {
        Config().SetDefaults({{"k", i}}, {});
        Config().Fetch(0s, {});
        Config().Activate({});
    }
    Settle();
    // The reader loops until this flag is set, and it must be joined before the thread object and
    // the flag it uses go out of scope.
    stop = true;
    reader.join();
    EXPECT_EQ(Config().GetInt64("k"), 3);
}

} // namespace
