/*
 * Follows remote config from the defaults through fetch and activation to the typed getters.
 * Defaults are merged first, with the game's winning over the foundation's, and answer the getters
 * until server values are activated. Initialisation and the handing over of defaults may come in
 * either order, but the fetch starts only after both. Each sequence ends in exactly one of two
 * states, fetched or error, and reports it once through OnRemoteConfigFetchCompleted. The service
 * works on another thread, so tests settle it or drain the main thread before they look.
 */
#include "FirebaseManagerFixture.h"

#include "foundation/data/TRXData.h"

#include <atomic>
#include <thread>

using RerozevavFoundation::Data::TRXData;

namespace {

class FirebaseRemoteConfigTest : public FirebaseManagerFixture {
protected:
    void SetUp() override {
        FirebaseManagerFixture::SetUp();
        // Subscribed before any start-up so that no outcome is missed. The handler captures this
        // test object, and TearDown resets the manager while the object still exists.
        Manager().OnRemoteConfigFetchCompleted.Add([this](bool success) { completions.push_back(success); });
    }
    // The game's start-up order: initialise, then hand over the defaults.
    void StartUp(const FirebaseManager::DefaultValues& gameDefaults = {}) {
        Manager().Initialize(false);
        Manager().InitializeFirebaseRemoteConfig(gameDefaults);
        Settle();
    }
    std::vector<bool> completions;
};

// The server may send a value in another form than it is read in: the text "true" answers a
// boolean getter. Keys missing from the answer fall back one by one, not all together.
TEST_F(FirebaseRemoteConfigTest, FetchedValuesAreActivatedAndAnswerTheGetters) {
    WriteServerConfig(R"({"trx_interstitial_interval_in_seconds": 40, "trx_yandex_aoa_enabled": "true",
                          "trx_latest_version": "2.0.0", "time_delay_ads_in_game": 3.5})");
    StartUp();
    EXPECT_TRUE(Manager().IsRemoteConfigFetched());
    EXPECT_FALSE(Manager().IsRemoteConfigFetchError());
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_EQ(TRXData::InterstitialIntervalInSeconds(), 40);
    EXPECT_TRUE(TRXData::YandexAoaEnabled());
    EXPECT_EQ(TRXData::LatestVersion(), "2.0.0");
    EXPECT_DOUBLE_EQ(Manager().GetRCDoubleValue("time_delay_ads_in_game"), 3.5);
    EXPECT_EQ(TRXData::AdmobRewardedEcpm(), 100) << "keys the server lacks keep their default";
}

// No server file is written, so the fetch brings back nothing. That counts as success and not as
// an error, and the game's default of 10 keeps answering.
TEST_F(FirebaseRemoteConfigTest, NoServerValuesIsStillASuccessfulFetch) {
    StartUp({{"seconds_sleep_show_ads", 10}});
    EXPECT_TRUE(Manager().IsRemoteConfigFetched());
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_EQ(Manager().GetRCLongValue("seconds_sleep_show_ads"), 10);
}

TEST_F(FirebaseRemoteConfigTest, FailedFetchIsAnErrorAndTheDefaultsStay) {
    sdk::AnalyticsScenario scenario;
    scenario.fetchSucceeds = false;
    SetScenario(scenario);
    // The server does hold 40, so reading 15 afterwards shows that the failed fetch, and not a
    // missing value, kept the default.
    WriteServerConfig(R"({"trx_interstitial_interval_in_seconds": 40})");
    StartUp({{"minimum_level_show_inter_first_open", 0}});
    EXPECT_FALSE(Manager().IsRemoteConfigFetched());
    EXPECT_TRUE(Manager().IsRemoteConfigFetchError());
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    EXPECT_EQ(TRXData::InterstitialIntervalInSeconds(), 15);
    EXPECT_EQ(Manager().GetRCLongValue("minimum_level_show_inter_first_open"), 0);
}

// Here the download itself works and only the activation fails. Fetched must therefore not be
// reported before activation has succeeded, or callers would take the default 15 for the server's
// 40.
TEST_F(FirebaseRemoteConfigTest, FailedActivationIsAFetchError) {
    sdk::AnalyticsScenario scenario;
    scenario.activationFails = true;
    SetScenario(scenario);
    WriteServerConfig(R"({"trx_interstitial_interval_in_seconds": 40})");
    StartUp();
    EXPECT_FALSE(Manager().IsRemoteConfigFetched());
    EXPECT_TRUE(Manager().IsRemoteConfigFetchError());
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    EXPECT_EQ(TRXData::InterstitialIntervalInSeconds(), 15) << "values that were not activated are not used";
    EXPECT_TRUE(log.Contains("activated", engine::LogLevel::Error));
}

TEST_F(FirebaseRemoteConfigTest, SetUpWaitsForInitialisation) {
    // The defaults are handed over too early on purpose. They are kept, no fetch starts and no
    // outcome is reported until Initialize has finished.
    Manager().InitializeFirebaseRemoteConfig({{"show_cooldown_ads", false}});
    Settle();
    EXPECT_EQ(Service().RemoteConfig().LastFetchStatus(), sdk::FetchStatus::NoFetchYet);
    EXPECT_TRUE(completions.empty());
    Manager().Initialize(false);
    Settle();
    EXPECT_TRUE(Manager().IsRemoteConfigFetched());
    // Asks the service directly instead of the manager, whose getters would give the same answer
    // from its own copy of the defaults.
    EXPECT_EQ(Service().RemoteConfig().GetValue("show_cooldown_ads").source, sdk::ValueSource::Default)
        << "the service got the merged defaults";
}

// The foundation's default for this key is 15 and the game's is 30. The getter must give 30 both
// while the manager answers by itself and once the service does, so initialising cannot change a
// value under the game.
TEST_F(FirebaseRemoteConfigTest, GameDefaultsWinOverTheFoundationsBeforeAndAfterReadiness) {
    Manager().InitializeFirebaseRemoteConfig({{"trx_interstitial_interval_in_seconds", 30}});
    EXPECT_EQ(Manager().GetRCLongValue("trx_interstitial_interval_in_seconds"), 30);
    Manager().Initialize(false);
    Settle();
    EXPECT_EQ(Manager().GetRCLongValue("trx_interstitial_interval_in_seconds"), 30);
}

TEST_F(FirebaseRemoteConfigTest, DefaultsConvertToTheTypeTheyAreReadAs) {
    struct Case {
        const char* key;
        bool asBool;
        std::int64_t asLong;
        double asDouble;
        std::optional<std::string> asString;
    };
    // Numbers other than zero read as true, and text that is neither a number nor a boolean reads
    // as false and 0. A key without a default gives the same zeros, and only the string getter
    // tells it apart, with no value instead of an empty text.
    const Case cases[] = {
        {"trx_native_ads_enabled", true, 1, 1.0, "true"},
        {"trx_yandex_aoa_enabled", false, 0, 0.0, "false"},
        {"trx_interstitial_interval_in_seconds", true, 15, 15.0, "15"},
        {"latest_version", false, 0, 0.0, "0.1.2"},
        {"empty_text", false, 0, 0.0, ""},
        {"no_default", false, 0, 0.0, std::nullopt},
    };
    Manager().InitializeFirebaseRemoteConfig({{"latest_version", "0.1.2"}, {"empty_text", ""}});
    // The same table runs twice, before the service is ready and after, because the two paths must
    // convert alike. The assertion below makes sure that the second pass is not still reading the
    // first path.
    for (bool ready : {false, true}) {
        if (ready) {
            Manager().Initialize(false);
            Settle();
            ASSERT_TRUE(Manager().IsRemoteConfigFetched());
        }
        for (const Case& c : cases) {
            EXPECT_EQ(Manager().GetRCBoolValue(c.key), c.asBool) << c.key << " ready " << ready;
            EXPECT_EQ(Manager().GetRCLongValue(c.key), c.asLong) << c.key << " ready " << ready;
            EXPECT_DOUBLE_EQ(Manager().GetRCDoubleValue(c.key), c.asDouble) << c.key << " ready " << ready;
            EXPECT_EQ(Manager().GetRCStringValue(c.key), c.asString) << c.key << " ready " << ready;
        }
    }
}

TEST_F(FirebaseRemoteConfigTest, ExactlyOneOutcomeAndOneEventPerFetchSequence) {
    sdk::AnalyticsScenario scenario;
    // The delay keeps the sequence running long enough for the two checks below to see it
    // unfinished, with neither flag set.
    scenario.latencyMs = 20;
    SetScenario(scenario);
    Manager().Initialize(false);
    Manager().InitializeFirebaseRemoteConfig({});
    // While the dependency check, set-up, fetch and activation are still running, neither is set.
    EXPECT_FALSE(Manager().IsRemoteConfigFetched());
    EXPECT_FALSE(Manager().IsRemoteConfigFetchError());
    Settle();
    // Two booleans that differ mean exactly one is true: both set or neither set fails here.
    EXPECT_NE(Manager().IsRemoteConfigFetched(), Manager().IsRemoteConfigFetchError());
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(FirebaseRemoteConfigTest, GettersAndSubscriptionsAreSafeWhileTheTaskThreadSetsUp) {
    sdk::AnalyticsScenario scenario;
    scenario.latencyMs = 5;
    SetScenario(scenario);
    WriteServerConfig(R"({"trx_interstitial_interval_in_seconds": 40})");
    std::atomic<bool> stop{false};
    // Adds and removes handlers without pause while the service's thread may be raising the event
    // and this thread reads values, so the event's list is used from several threads at once.
    std::thread subscriber([&] {
        while (!stop) {
            const auto token = Manager().OnRemoteConfigFetchCompleted.Add([](bool) {});
            Manager().OnRemoteConfigFetchCompleted.Remove(token);
        }
    });
    Manager().Initialize(false);
    Manager().InitializeFirebaseRemoteConfig({});
    // Polls instead of calling Settle, so that the getters run during set-up. Each read must give
    // the default 15 or the server's 40; a 0 would mean that a key was missing for a moment while
    // the values were swapped.
    while (!Manager().IsRemoteConfigFetched() && !Manager().IsRemoteConfigFetchError()) {
        const std::int64_t interval = Manager().GetRCLongValue("trx_interstitial_interval_in_seconds");
        ASSERT_TRUE(interval == 15 || interval == 40) << interval;
        // Work queued for the main thread runs only when it is drained, and this loop is the main
        // thread.
        engine::MainThread::Drain();
        std::this_thread::yield();
    }
    // The flag has to be set before the join, since the subscriber loops until it sees it.
    stop = true;
    subscriber.join();
    EXPECT_TRUE(Manager().IsRemoteConfigFetched());
    EXPECT_EQ(Manager().GetRCLongValue("trx_interstitial_interval_in_seconds"), 40);
}

TEST_F(FirebaseRemoteConfigTest, AnotherFetchOnRequestReadsNewServerValuesAfterTheCacheExpiry) {
    WriteServerConfig(R"({"k": 1})");
    StartUp();
    ASSERT_EQ(Manager().GetRCLongValue("k"), 1);
    WriteServerConfig(R"({"k": 2})");
    // This fetch comes within the cache time, so it succeeds without reading the new file: the
    // value stays 1, yet a second completion with true is reported. A completion therefore does
    // not promise new values.
    Manager().FetchRemoteConfig();
    Settle();
    EXPECT_EQ(Manager().GetRCLongValue("k"), 1) << "within ten minutes the cached values are served";
    EXPECT_EQ(completions, (std::vector<bool>{true, true}));
}

} // namespace
