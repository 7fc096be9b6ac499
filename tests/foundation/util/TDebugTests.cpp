/*
 * Captures the log to check that TDebug puts its coloured tag before the text and fills numbered
 * places in a format.
 */
#include "foundation/util/TDebug.h"

#include <gtest/gtest.h>

using RerozevavFoundation::Util::TDebug;

namespace {

TEST(TDebug, EachLevelCarriesThePrefix) {
    engine::LogCapture log;
    TDebug::Log("ready");
    TDebug::LogWarning("slow");
    TDebug::LogError("broken");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "<color=#12e4c9>TRX_SDK:</color>ready");
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[2].text, "<color=#12e4c9>TRX_SDK:</color>broken");
    EXPECT_EQ(lines[2].level, engine::LogLevel::Error);
}

TEST(TDebug, LogFormatFillsNumberedPlaces) {
    engine::LogCapture log;
    TDebug::LogFormat("Loaded {0} ads in {1} s, {0} shown", 3, 1.5);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#12e4c9>TRX_SDK:</color>Loaded 3 ads in 1.5 s, 3 shown");
}

TEST(TDebug, FormatKeepsEscapedBracesAndPlacesWithoutArguments) {
    // Doubled braces collapse, so {{0}} gives a literal {0}. {2} has no argument, {x} is no number
    // and the last brace is never closed, so these stay as written.
    EXPECT_EQ(TDebug::Format("{{0}} {0} {2} {x} {", {"a"}), "{0} a {2} {x} {");
}

} // namespace
