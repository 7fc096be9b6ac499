// The network clock against a loopback world-time service.

#include "core/time/WorldTimeAPI.h"

#include "core/time/WorldTimeSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/web/WebFixture.h"

#include <memory>
#include <string>

using engine::DateTime;

namespace {

// Each test serves an answer from a local HTTP server, starts a clock that asks for it and steps
// the world until IsTimeLodaed is set. The time read back is then either the served one or the
// device's.
class WorldTimeAPITest : public WebFixture {
protected:
    // The clock on an object of its own, asking `url`.
    WorldTimeAPI* StartClock(const std::string& url, const std::string& name = "WorldTimeAPI") {
        engine::SceneObject* object = world().CreateObject(name);
        // The object stays inactive while the component is added and configured. The clock sends
        // its request on activation, so the settings must be in place by then.
        object->SetActive(false);
        auto* clock = object->AddComponent<WorldTimeAPI>();
        auto settings = std::make_shared<WorldTimeSettings>();
        settings->apiUrl = url;
        settings->timeoutSeconds = 2.0f;
        clock->settings = settings;
        object->SetActive(true);
        return clock;
    }
    // Serves `body` with `status` at /api/ip.
    void Serve(int status, std::string body) {
        loopback.server().Get(
            "/api/ip", [this, status, body](const httplib::Request& request, httplib::Response& response) {
                loopback.Record(request);
                response.status = status;
                response.set_content(body, "application/json");
            });
        loopback.Start();
    }
    // The test world's device time: 2026-03-02 16:00:00 local.
    static DateTime DeviceNow() { return DateTime(2026, 3, 2, 16, 0, 0); }
};

TEST_F(WorldTimeAPITest, TheServicesWallClockTimeCountsOnWithTheRealTime) {
    Serve(200, R"({"abbreviation": "IST", "datetime": "2026-03-14T23:59:30.123456+05:30",
                  "utc_offset": "+05:30", "unixtime": 1773512970})");
    WorldTimeAPI* clock = StartClock(loopback.Url("/api/ip"));
    // The answer travels over a real socket, so the wait has to allow real time to pass and not
    // just simulated frames.
    ASSERT_TRUE(StepUntilReal([&] { return clock->IsTimeLodaed; }));
    // The offset is not applied: the caller's own wall clock.
    EXPECT_EQ(clock->GetCurrentDateTime().ToString(), "2026-03-14 23:59:30");
    // 23:59:30 plus 45 seconds crosses midnight to 00:00:15, so the date must roll over as well.
    StepSeconds(45.0f);
    EXPECT_EQ(clock->GetCurrentDateTime().ToString(), "2026-03-15 00:00:15");
    // A single request shows that the clock counts on by itself instead of asking again for each
    // reading.
    ASSERT_EQ(loopback.Requests().size(), 1u);
    EXPECT_EQ(loopback.Requests()[0].method, "GET");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(WorldTimeAPITest, UntilTheAnswerComesTheDevicesTimeIsTheClocksTime) {
    loopback.server().Get("/api/ip", [this](const httplib::Request&, httplib::Response& response) {
        // Holds the answer back, which gives the test a stable moment between request and
        // response.
        loopback.HoldUntilReleased();
        response.set_content(R"({"datetime": "2026-03-14T23:59:30+05:30"})", "application/json");
    });
    loopback.Start();
    WorldTimeAPI* clock = StartClock(loopback.Url("/api/ip"));
    // Makes sure the request has really reached the server before the clock's waiting state is
    // checked.
    ASSERT_TRUE(loopback.WaitForHeld(1));
    StepFrames(3);
    EXPECT_FALSE(clock->IsTimeLodaed);
    EXPECT_EQ(clock->GetCurrentDateTime(), DeviceNow());
    // 90000 seconds are 25 hours, so 16:00 on 2 March becomes 17:00 on 3 March. The clock must
    // follow the device live and not keep a copy from its start.
    wallClock().Advance(90000); // the device's clock moves to the next day
    EXPECT_EQ(clock->GetCurrentDateTime().ToString(), "2026-03-03 17:00:00");
    loopback.Release();
    ASSERT_TRUE(StepUntilReal([&] { return clock->IsTimeLodaed; }));
    // Only the date is compared, because the clock may already have counted on from the served
    // time.
    EXPECT_EQ(clock->GetCurrentDateTime().Date(), DateTime(2026, 3, 14));
}

// One faulty answer: what the server sends and the text the logged error must contain. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadAnswer {
    const char* name;
    int status;
    const char* body;
    const char* logged; // part of the error line
};

class WorldTimeBadAnswerTest : public WorldTimeAPITest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(WorldTimeBadAnswerTest, IsLoggedAndTheDevicesTimeIsUsed) {
    const BadAnswer& bad = GetParam();
    Serve(bad.status, bad.body);
    WorldTimeAPI* clock = StartClock(loopback.Url("/api/ip"));
    // The flag is set after a failure too. It means that the request is over, not that network
    // time was obtained.
    ASSERT_TRUE(StepUntilReal([&] { return clock->IsTimeLodaed; }));
    EXPECT_EQ(clock->GetCurrentDateTime().Date(), DeviceNow().Date());
    EXPECT_TRUE(log.Contains("Error: ", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains(bad.logged, engine::LogLevel::Error));
}

// The rows fail at successive stages: HTTP status, JSON parsing, finding a text under "datetime",
// and reading a date and time from it. The last row has the right shape, but February 2026 has
// only 28 days.
INSTANTIATE_TEST_SUITE_P(
    Answers, WorldTimeBadAnswerTest,
    ::testing::Values(
        BadAnswer{"ServerError", 500, R"({"error": "busy"})", "500"},
        BadAnswer{"NotJson", 200, "<html>rate limited</html>", "world-time answer"},
        BadAnswer{"Empty", 200, "", "world-time answer"},
        BadAnswer{"NoDatetime", 200, R"({"utc_datetime": "2026-03-14T18:29:30Z"})", "no text"},
        BadAnswer{"DatetimeNotText", 200, R"({"datetime": 1773512970})", "no text"},
        BadAnswer{"NotAnObject", 200, R"(["2026-03-14T23:59:30"])", "no text"},
        BadAnswer{"NoTime", 200, R"({"datetime": "2026-03-14"})", "no date and time"},
        BadAnswer{"DateNotAtTheStart", 200, R"({"datetime": "on 2026-03-14 23:59:30"})", "no date and time"},
        BadAnswer{"ImpossibleDate", 200, R"({"datetime": "2026-02-30T10:00:00+00:00"})", "no date and time"}),
    [](const ::testing::TestParamInfo<BadAnswer>& info) { return std::string(info.param.name); });

TEST_F(WorldTimeAPITest, ANetworkFailureIsLoggedAndTheDevicesTimeIsUsed) {
    // Nothing listens on the port once the server is gone.
    std::string url;
    {
        // The server lives only in this inner block. Its address is kept, so the clock later asks
        // a port that was real but no longer answers.
        LoopbackServer gone;
        gone.Start();
        url = gone.Url("/api/ip");
    }
    WorldTimeAPI* clock = StartClock(url);
    ASSERT_TRUE(StepUntilReal([&] { return clock->IsTimeLodaed; }));
    EXPECT_EQ(clock->GetCurrentDateTime().Date(), DeviceNow().Date());
    EXPECT_TRUE(log.Contains("Error: ", engine::LogLevel::Error));
}

TEST_F(WorldTimeAPITest, TheFirstClockStaysAcrossScenesAndALaterOneGoes) {
    Serve(200, R"({"datetime": "2026-03-14T23:59:30+05:30"})");
    WorldTimeAPI* first = StartClock(loopback.Url("/api/ip"));
    // Held through a Ref and not a raw pointer, because the object is expected to be destroyed and
    // the Ref then tests false.
    engine::Ref<engine::SceneObject> second = &StartClock(loopback.Url("/api/ip"), "Second")->Owner();
    StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(WorldTimeAPI::Instance.Get(), first);
    // Loading a scene removes ordinary objects, so the same instance still being there shows that
    // the clock is kept across loads.
    world().LoadScene("GamePlay");
    StepFrames(1);
    ASSERT_TRUE(WorldTimeAPI::Instance);
    EXPECT_EQ(WorldTimeAPI::Instance.Get(), first);
}

TEST_F(WorldTimeAPITest, TheAuthoredServiceIsHttps) {
    auto settings = engine::Resources::Load<WorldTimeSettings>("Settings/WorldTime");
    ASSERT_TRUE(settings);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(settings->apiUrl.rfind("https://", 0), 0u) << settings->apiUrl;
    EXPECT_TRUE(engine::Web::IsWebAddress(settings->apiUrl));
}

TEST_F(WorldTimeAPITest, WithoutAnAddressTheDevicesTimeIsUsedAtOnce) {
    WorldTimeAPI* clock = StartClock("");
    // No frame is stepped: with an empty address there is nothing to wait for, and the flag must
    // be set during activation.
    EXPECT_TRUE(clock->IsTimeLodaed);
    EXPECT_EQ(clock->GetCurrentDateTime(), DeviceNow());
    EXPECT_TRUE(log.Contains("settings.apiUrl", engine::LogLevel::Error));
}

} // namespace
