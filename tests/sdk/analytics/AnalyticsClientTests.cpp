/*
 * Logs events, user properties and ids through the analytics client and compares its in-memory
 * records with the JSON lines written to the events file. The fixture finishes the dependency
 * check before each of its tests. Names and values that break the limits are dropped or shortened,
 * depending on the kind of data. The last test stands outside the fixture to run the shared
 * service without a data folder, so it resets that service itself.
 */
#include "sdk/analytics/AnalyticsClient.h"

#include "AnalyticsServiceFixture.h"

#include <thread>

using sdk::AnalyticsParameter;

namespace {

class AnalyticsClientTest : public AnalyticsServiceFixture {
protected:
    void SetUp() override {
        AnalyticsServiceFixture::SetUp();
        CheckDependencies();
    }
    sdk::AnalyticsClient& Analytics() { return Service().Analytics(); }
};

TEST_F(AnalyticsClientTest, EventsAndPropertiesAreAppendedAsJsonLinesInOrder) {
    Analytics().LogEvent("level_end", {{"level", 12}, {"pass", "True"}, {"x_position", 3.0}});
    Analytics().SetUserProperty("level_max", "12.0");
    Analytics().SetUserId("adid-1");
    Analytics().LogEvent("aoa_click");

    // Nothing is settled before reading, so each call must have put its line in the file by the
    // time it returns.
    const auto lines = ReadLines(sdk::AnalyticsService::EventsFileName);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(
        lines[0],
        nlohmann::json::parse(
            R"({"type":"event","name":"level_end","params":{"level":12,"pass":"True","x_position":3.0}})"));
    // The JSON library treats 3 and 3.0 as equal, so the comparison above cannot tell integers
    // from floats; the type is checked separately.
    EXPECT_TRUE(lines[0]["params"]["level"].is_number_integer());
    EXPECT_TRUE(lines[0]["params"]["x_position"].is_number_float());
    EXPECT_EQ(lines[1],
              nlohmann::json::parse(R"({"type":"user_property","name":"level_max","value":"12.0"})"));
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"type":"user_id","value":"adid-1"})"));
    EXPECT_EQ(lines[3], nlohmann::json::parse(R"({"type":"event","name":"aoa_click","params":{}})"));
    EXPECT_EQ(Analytics().Records(), lines);
    EXPECT_EQ(Analytics().UserProperties().at("level_max"), "12.0");
    EXPECT_EQ(Analytics().UserId(), "adid-1");
}

TEST_F(AnalyticsClientTest, InvalidNamesAreDroppedWithAWarning) {
    // In order: empty, leading digit, hyphen, two reserved prefixes, a reserved name, and a name
    // of 43 characters.
    const char* badNames[] = {"",
                              "1st_level",
                              "level-start",
                              "firebase_event",
                              "ga_x",
                              "first_open",
                              "a_name_that_is_much_longer_than_forty_chars"};
    for (const char* name : badNames) {
        // A new capture for each name keeps one name's warning from satisfying the check for the
        // next.
        engine::LogCapture log;
        Analytics().LogEvent(name);
        EXPECT_TRUE(log.Contains("dropped", engine::LogLevel::Warning)) << name;
    }
    EXPECT_TRUE(Analytics().Events().empty());
}

TEST_F(AnalyticsClientTest, ParametersBeyondTheLimitsAreTrimmedOrDropped) {
    std::vector<AnalyticsParameter> parameters;
    for (int i = 0; i < 30; ++i)
        parameters.emplace_back("p" + std::to_string(i), i);
    // The invalid entry at index 3 is dropped, so the long text from index 4 ends up at index 3.
    // The 29 that remain are then cut to MaxParameters, and the 150-character text to its own
    // limit.
    parameters[3] = AnalyticsParameter("bad name", 1);
    parameters[4] = AnalyticsParameter("long_text", std::string(150, 'x'));
    Analytics().LogEvent("many_params", parameters);

    const auto events = Analytics().Events();
    ASSERT_EQ(events.size(), 1u);
    const auto& kept = events[0].parameters;
    EXPECT_EQ(kept.size(), sdk::AnalyticsClient::MaxParameters);
    EXPECT_EQ(kept[3].Name(), "long_text") << "the invalid name is skipped, the rest move up";
    EXPECT_EQ(kept[3].Text()->size(), sdk::AnalyticsClient::MaxTextValueLength);
}

// Unlike event parameters, a property value that is too long is refused whole, not shortened: 37
// characters fail and 36 pass. The second name has 25 characters, and the third is reserved.
TEST_F(AnalyticsClientTest, UserPropertyOverTheLimitsIsNotSet) {
    Analytics().SetUserProperty("last_scenarios", std::string(37, 'p'));
    Analytics().SetUserProperty("a_property_name_over_24ch", "x");
    Analytics().SetUserProperty("user_id", "x");
    EXPECT_TRUE(Analytics().UserProperties().empty());
    Analytics().SetUserProperty("last_scenarios", std::string(36, 'p'));
    EXPECT_EQ(Analytics().UserProperties().size(), 1u);
}

TEST_F(AnalyticsClientTest, InstanceIdIsStableAndAnsweredOnTheMainThread) {
    std::vector<std::string> ids;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 2; ++i)
        Analytics().GetAnalyticsInstanceId([&](const sdk::TaskResult& result, const std::string& id) {
            EXPECT_TRUE(result.succeeded);
            ids.push_back(id);
            threads.push_back(std::this_thread::get_id());
        });
    // The answers wait in the main-thread queue, so no callback may have run before Settle. The
    // callbacks hold references to these locals and must run before the test ends.
    EXPECT_TRUE(ids.empty());
    Settle();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].size(), 32u);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
}

TEST_F(AnalyticsClientTest, CallsFromManyThreadsAreAllRecordedWhole) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            // Four threads with 50 events each give 200 records. ReadLines parses every line, so
            // two writes mixed into one line would fail there as well as in the count.
            for (int i = 0; i < 50; ++i)
                Analytics().LogEvent("thread_event", {{"thread", t}, {"index", i}});
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(Analytics().Events().size(), 200u);
    EXPECT_EQ(ReadLines(sdk::AnalyticsService::EventsFileName).size(), 200u);
}

TEST(AnalyticsClientUnconfigured, KeepsRecordsInMemoryWithoutADataFolder) {
    auto& service = sdk::AnalyticsService::Get();
    service.Reset();
    service.App().CheckAndFixDependencies({});
    // This waits for the task thread without draining the main-thread queue; the client accepts
    // events already at this point.
    ASSERT_TRUE(service.WaitIdle());
    service.Analytics().LogEvent("popup_appear", {{"name", "PopupWin"}});
    EXPECT_EQ(service.Analytics().Events().size(), 1u);
    service.Reset();
    // The service and the main-thread queue are shared by the whole process, so leftovers would
    // otherwise run in a later test.
    engine::MainThread::Clear();
}

} // namespace
