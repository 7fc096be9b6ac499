/*
 * Sends breadcrumbs, custom keys and a user id to the crash reporter and checks both its current
 * state and the lines in the crash file. The file is a running log, whereas the state holds the
 * latest value of each key. Calls are accepted once the dependency check has run, so tests that
 * expect records do that first.
 */
#include "sdk/analytics/CrashReporter.h"

#include "AnalyticsServiceFixture.h"

namespace {

class CrashReporterTest : public AnalyticsServiceFixture {
protected:
    sdk::CrashReporter& Crash() { return Service().Crash(); }
};

TEST_F(CrashReporterTest, RecordsBreadcrumbsKeysUserIdAndTheFatalSetting) {
    CheckDependencies();
    Crash().SetReportUncaughtExceptionsAsFatal(true);
    Crash().Log("first");
    Crash().Log("second");
    Crash().SetCustomKey("level", "3");
    Crash().SetCustomKey("level", "4");
    Crash().SetUserId("instance-id");

    EXPECT_TRUE(Crash().ReportsUncaughtExceptionsAsFatal());
    EXPECT_EQ(Crash().Logs(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Crash().CustomKeys().at("level"), "4");
    EXPECT_EQ(Crash().UserId(), "instance-id");
    const auto lines = ReadLines(sdk::AnalyticsService::CrashFileName);
    // One line for the fatal setting, two logs, two key changes and one user id make six. The
    // second "level" replaces the first in memory but adds its own line, at index 4.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"type":"log","message":"first"})"));
    EXPECT_EQ(lines[4], nlohmann::json::parse(R"({"type":"custom_key","key":"level","value":"4"})"));
}

TEST_F(CrashReporterTest, RefusesCallsBeforeTheAppIsAvailable) {
    engine::LogCapture log;
    // CheckDependencies is deliberately not called in this test, so the call is refused with an
    // error and leaves no record.
    Crash().Log("too early");
    EXPECT_TRUE(Crash().Logs().empty());
    EXPECT_TRUE(log.Contains("before the dependency check", engine::LogLevel::Error));
}

TEST_F(CrashReporterTest, KeepsAtMostTheLimitOfCustomKeys) {
    CheckDependencies();
    // The loop runs up to and including the limit, so it offers one key too many; the last is not
    // stored.
    for (std::size_t i = 0; i <= sdk::CrashReporter::MaxCustomKeys; ++i)
        Crash().SetCustomKey("key" + std::to_string(i), "v");
    EXPECT_EQ(Crash().CustomKeys().size(), sdk::CrashReporter::MaxCustomKeys);
    Crash().SetCustomKey("key0", "changed");
    EXPECT_EQ(Crash().CustomKeys().at("key0"), "changed") << "an existing key can still change";
}

} // namespace
