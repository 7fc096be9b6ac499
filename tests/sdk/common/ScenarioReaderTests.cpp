/*
 * Tests the scenario reader on a sample type that registers its fields, with their ranges, in the
 * engine's registry. Reading starts from the object the caller passes in: fields present in the
 * JSON replace its values, and absent ones are left alone. An unknown field is only warned about,
 * but one bad value rejects the whole text and leaves the object as it was. Messages carry the
 * scenario's title, its source and the dotted path of the field, so the tests compare log text
 * closely.
 */
#include "sdk/ads/AdUnitScenario.h"
#include "sdk/ads/CallbackThread.h"
#include "sdk/common/ScenarioReader.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace {

// A scenario with one field of every kind the reader knows, and nested objects.
struct SampleScenario {
    // A nested record with a range of its own, used both as a single field and as the value type
    // of a map.
    struct Part {
        int size = 1;
    };
    bool on = false;
    int count = 3;
    std::int64_t micros = 7;
    double seconds = 0.5;
    float scale = 1.0f;
    std::string name = "default";
    sdk::CallbackThread thread = sdk::CallbackThread::Main;
    Part defaultPart;
    std::map<std::string, Part> parts;

    // The title and the source given here become the start of each message, as in "Sample scenario
    // s.json: ...".
    static bool FromJson(std::string_view text, std::string_view source, SampleScenario& out) {
        return sdk::ScenarioReader::Read(text, "Sample scenario", source, out);
    }

    static void Register(engine::Registry& r) {
        sdk::AdUnitScenario::Register(r); // the callback-thread names
        // This range of 0 to 9 is what makes a size of -1 fail under the path parts.b.size.
        r.Record<Part>("SampleScenario.Part").Field("size", &Part::size, 0, 9);
        r.Record<SampleScenario>("SampleScenario")
            .Field("on", &SampleScenario::on)
            .Field("count", &SampleScenario::count, 0, 10)
            .Field("micros", &SampleScenario::micros, 0, 1'000'000)
            .Field("seconds", &SampleScenario::seconds, 0.0, 60.0)
            .Field("scale", &SampleScenario::scale, 0.5f, 4.0f)
            .Field("name", &SampleScenario::name)
            .Field("callbackThread", &SampleScenario::thread)
            .Field("defaultPart", &SampleScenario::defaultPart)
            .Field("parts", &SampleScenario::parts);
    }
};

TEST(ScenarioReader, AbsentFieldsKeepWhatWasThere) {
    SampleScenario scenario;
    // Differs from the default of 3, so the test can tell a value that was kept from one that was
    // set back to its default.
    scenario.count = 8;
    ASSERT_TRUE(SampleScenario::FromJson("{}", "test", scenario));
    EXPECT_EQ(scenario.count, 8);
    EXPECT_EQ(scenario.name, "default");
    EXPECT_EQ(scenario.defaultPart.size, 1);

    // The scale is written as a whole number and must still fill a float. Part "a" is empty and so
    // gets the default size of 1, while "b" gets 4.
    ASSERT_TRUE(SampleScenario::FromJson(
        R"({"on": true, "micros": 900000, "scale": 2, "callbackThread": "sdk", "parts": {"a": {}, "b": {"size": 4}}})",
        "test", scenario));
    EXPECT_TRUE(scenario.on);
    EXPECT_EQ(scenario.count, 8);
    EXPECT_EQ(scenario.micros, 900000);
    EXPECT_DOUBLE_EQ(scenario.seconds, 0.5);
    EXPECT_FLOAT_EQ(scenario.scale, 2.0f);
    EXPECT_EQ(scenario.thread, sdk::CallbackThread::Sdk);
    EXPECT_EQ(scenario.parts.at("a").size, 1);
    EXPECT_EQ(scenario.parts.at("b").size, 4);
}

TEST(ScenarioReader, BadDataIsRejectedWholeAndNamesTheSourceAndTheFieldsPath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Many cases pair a good name with one bad field, so that a partly applied scenario would show
    // up as the name "x". The large micros value is 2 to the power 64 minus 1, which doesn't fit a
    // signed 64-bit field and must be refused, not wrapped. In the case with two parts, the good
    // "a" must not remain after "b" fails.
    const Case cases[] = {
        {R"({"name": "x", "on": 1})", R"(field "on" must be true or false)"},
        {R"({"name": "x", "count": 2.5})", R"(field "count" must be a whole number from 0 to 10)"},
        {R"({"name": "x", "count": 11})", R"(field "count" must be a whole number from 0 to 10)"},
        {R"({"name": "x", "micros": 18446744073709551615})", R"(field "micros" must be a whole number)"},
        {R"({"name": "x", "seconds": "soon"})", R"(field "seconds" must be a number)"},
        {R"({"name": "x", "scale": 0.1})", R"(field "scale" must be from 0.5 to 4)"},
        {R"({"name": 3})", R"(field "name" must be a text)"},
        {R"({"name": "x", "callbackThread": "ui"})",
         R"(field "callbackThread" must be "main" or "sdk", not "ui")"},
        {R"({"name": "x", "defaultPart": []})", R"(field "defaultPart" must be an object)"},
        {R"({"name": "x", "parts": {"a": 5}})", R"(field "parts.a" must be an object)"},
        {R"({"name": "x", "parts": {"a": {"size": 1}, "b": {"size": -1}}})", R"(field "parts.b.size")"},
        {R"([1])", "expected a JSON object"},
        {R"({"name": )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Each case gets its own log and a default scenario, so neither messages nor values carry
        // over.
        engine::LogCapture log;
        SampleScenario scenario;
        EXPECT_FALSE(SampleScenario::FromJson(c.json, "scenarios/sample.json", scenario)) << c.json;
        EXPECT_TRUE(log.Contains(std::string("Sample scenario scenarios/sample.json: ") + c.message,
                                 engine::LogLevel::Error))
            << c.json;
        EXPECT_EQ(scenario.name, "default") << "nothing of a rejected scenario is applied: " << c.json;
        EXPECT_TRUE(scenario.parts.empty()) << c.json;
    }
}

TEST(ScenarioReader, UnknownFieldsAreWarningsThatNameTheirPath) {
    engine::LogCapture log;
    SampleScenario scenario;
    // The misspelt field must not disturb the correct one beside it, and reading still succeeds.
    ASSERT_TRUE(SampleScenario::FromJson(
        R"({"cuont": 4, "count": 4, "parts": {"a": {"size": 2, "colour": 1}}})", "s.json", scenario));
    EXPECT_EQ(scenario.count, 4);
    EXPECT_EQ(scenario.parts.at("a").size, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Gathered in the order they were logged, because the comparison below checks order as well as
    // text.
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    // A nested object's fields are checked as it is read, before the top level's.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{R"(Sample scenario s.json: unknown field "parts.a.colour" ignored)",
                                        R"(Sample scenario s.json: unknown field "cuont" ignored)"}));
}

TEST(ScenarioReader, AFileIsNamedInItsErrors) {
    std::random_device seed;
    const auto path =
        std::filesystem::temp_directory_path() / ("webrope-sample-" + std::to_string(seed()) + ".json");
    SampleScenario scenario;
    {
        // Each attempt has its own capture in its own block, so the two error checks can't see
        // each other's messages.
        engine::LogCapture log;
        EXPECT_FALSE(sdk::ScenarioReader::LoadFile(path, "Sample scenario", scenario));
        EXPECT_TRUE(
            log.Contains("Sample scenario " + path.string() + ": cannot be read", engine::LogLevel::Error));
    }
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is read. It breaks off after a valid count of 5, which must not replace the default of 3.
    std::ofstream(path) << R"({"count": 5, "on": )";
    {
        engine::LogCapture log;
        EXPECT_FALSE(sdk::ScenarioReader::LoadFile(path, "Sample scenario", scenario));
        EXPECT_TRUE(
            log.Contains("Sample scenario " + path.string() + ": not valid JSON", engine::LogLevel::Error));
        EXPECT_EQ(scenario.count, 3);
    }
    // Opening the file for output empties it first, so the broken text is replaced and not added
    // to.
    std::ofstream(path) << R"({"count": 5})";
    EXPECT_TRUE(sdk::ScenarioReader::LoadFile(path, "Sample scenario", scenario));
    EXPECT_EQ(scenario.count, 5);
    std::filesystem::remove(path);
}

} // namespace
