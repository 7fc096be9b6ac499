/*
 * Checks that a log line is turned into text only when something takes it. Each line carries an
 * argument whose stream operator raises a counter, so the counter tells whether formatting took
 * place. The console takes lines by its switch and level, a capture for as long as it lives. The
 * console settings are global and must be put back after each test.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace engine;

namespace {

// Counts how often a line made it this far: formatting it is the cost the log saves.
struct Formatted {
    int* count;
};
std::ostream& operator<<(std::ostream& os, const Formatted& f) {
    ++*f.count;
    return os << "formatted";
}

struct Case {
    const char* name;
    bool consoleOn;
    LogLevel consoleLevel;
    bool capture;
    int warningsFormatted;
    int debugsFormatted;
};

class LogWanted : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override {
        Log::SetConsoleEnabled(true);
        Log::SetConsoleLevel(LogLevel::Warning);
    }
};

TEST_P(LogWanted, ALineIsFormattedOnlyWhenTheConsoleOrASinkTakesIt) {
    const Case& c = GetParam();
    Log::SetConsoleEnabled(c.consoleOn);
    Log::SetConsoleLevel(c.consoleLevel);
    std::optional<LogCapture> capture;
    // Held in an optional because a capture takes lines from the moment it exists; the cases
    // without one must not create it.
    if (c.capture) capture.emplace();
    int warnings = 0, debugs = 0;
    Log::Warning("trace ", Formatted{&warnings});
    Log::Debug("trace ", Formatted{&debugs});
    EXPECT_EQ(warnings, c.warningsFormatted);
    EXPECT_EQ(debugs, c.debugsFormatted);
    if (capture) {
        EXPECT_TRUE(capture->Contains("trace formatted", LogLevel::Warning));
    }
}

// In the last case the console is off, so its Error level does not matter: the capture takes
// warning and debug lines alike.
INSTANTIATE_TEST_SUITE_P(Kinds, LogWanted,
                         ::testing::Values(Case{"ConsoleBelowWarnings", true, LogLevel::Info, false, 1, 0},
                                           Case{"ConsoleOnlyErrors", true, LogLevel::Error, false, 0, 0},
                                           Case{"ConsoleOff", false, LogLevel::Debug, false, 0, 0},
                                           Case{"ConsoleOffWithACapture", false, LogLevel::Error, true, 1,
                                                1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Log, ACaptureThatEndsLeavesLinesUnformattedAgain) {
    Log::SetConsoleEnabled(false);
    int count = 0;
    {
        LogCapture capture;
        Log::Info(Formatted{&count});
    }
    // The capture is gone and the console is off, so this line must leave the count at 1.
    Log::Info(Formatted{&count});
    Log::SetConsoleEnabled(true);
    Log::SetConsoleLevel(LogLevel::Warning);
    EXPECT_EQ(count, 1);
}

} // namespace
