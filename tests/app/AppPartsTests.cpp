// The app's parts that need no window: filled-image outlines, the command line, frame statistics
// and the text decoder.

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/FrameStats.h"
#include "app/render/TextDrawer.h"
#include "app/render/UiDrawer.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Area of a polygon (a fan around its first point).
float Area(const std::vector<Vec2>& p) {
    // Shoelace sum: each edge adds a signed cross product, and the modulo brings in the closing
    // edge from the last point to the first. A unit square sums to 2 or -2 depending on its
    // winding, so the sign is dropped and the half taken, giving 1.
    float twice = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

// Tests q against each triangle of the fan. The three cross products have mixed signs only when q
// is outside, so either winding works, and a point on an edge, where one product is zero, counts
// as inside. Fewer than three points contain nothing.
bool Inside(const std::vector<Vec2>& fan, Vec2 q) {
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vec2 a = fan[0], b = fan[i], c = fan[i + 1];
        auto side = [](Vec2 p, Vec2 r, Vec2 s) {
            return (r.x - p.x) * (s.y - p.y) - (r.y - p.y) * (s.x - p.x);
        };
        float d1 = side(q, a, b), d2 = side(q, b, c), d3 = side(q, c, a);
        bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

// Shapes lie in a unit square with y upwards, so the expected area equals the fill. Area alone
// can't tell which side was filled: horizontal fills of 0.3 from origins 0 and 1 both cover 0.3,
// but only the first contains x = 0.1. Each case therefore also names a point inside and a point
// outside.
TEST(FilledShape, CoversTheFillsShareOfTheImageFromItsOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float fill;
        float area;
        Vec2 in, out;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {FillMethod::Vertical, 0, true, 0.6f, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
        {FillMethod::Vertical, 1, true, 0.6f, 0.6f, {0.5f, 0.5f}, {0.5f, 0.3f}},
        // A quarter turn from the bottom: clockwise into the lower left, the other way the lower right.
        {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        {FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.8f, 0.2f}, {0.2f, 0.2f}},
        {FillMethod::Radial360, 2, true, 0.5f, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        // Three quarters from the bottom, clockwise: all but the lower-right quarter.
        {FillMethod::Radial360, 0, true, 0.75f, 0.75f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        // Half of a half turn around the bottom edge's middle, from the left.
        {FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        // A quarter about the lower-left corner, clockwise from straight up: the part above the diagonal.
        {FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.method) << " origin " << c.origin << " fill " << c.fill);
        std::vector<Vec2> shape;
        app::UiDrawer::FilledShape(static_cast<int>(c.method), c.origin, c.clockwise, c.fill, shape);
        EXPECT_NEAR(Area(shape), c.area, 1e-3f);
        EXPECT_TRUE(Inside(shape, c.in));
        EXPECT_FALSE(Inside(shape, c.out));
    }
    // A fill of zero has to give no points at all, not an outline with zero area.
    std::vector<Vec2> none;
    app::UiDrawer::FilledShape(static_cast<int>(FillMethod::Radial360), 0, true, 0.0f, none);
    EXPECT_TRUE(none.empty());
}

TEST(AppOptions, ReadsEveryOption) {
    const char* argv[] = {"webrope", "--data-dir", "/tmp/d",       "--assets", "/tmp/a",
                          "--size",  "600x800",    "--screenshot", "s.png",    "--frames",
                          "12",      "--stats",    "--level",      "3",        "--fixed-step",
                          "--scene", "GamePlay"};
    app::AppOptions o;
    std::string error;
    // The count includes the program name in argv[0], as in main.
    ASSERT_TRUE(app::AppOptions::Parse(static_cast<int>(std::size(argv)), argv, o, error)) << error;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.width, 600);
    EXPECT_EQ(o.height, 800);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.frames, 12);
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.level, 3);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_EQ(o.scene, "GamePlay");

    // The options still hold the values of the first parse, so this also shows that Parse puts
    // them back to their defaults: width returns from 600 to 540.
    const char* none[] = {"webrope"};
    ASSERT_TRUE(app::AppOptions::Parse(1, none, o, error));
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.level, 0);
    EXPECT_EQ(o.scene, "");
}

TEST(AppOptions, RefusesWhatItDoesNotUnderstand) {
    // The cases mix malformed values, values out of range, options without their value and an
    // unknown option. A lone screenshot is refused here, though the test above accepts one among
    // other options.
    const std::vector<std::vector<const char*>> cases = {
        {"--size", "540"},   {"--size", "20x20"}, {"--size", "540x960x2"}, {"--frames", "0"},
        {"--frames", "3.5"}, {"--level", "-1"},   {"--data-dir"},          {"--screenshot", "a.png"},
        {"--window"},        {"--scene"},
    };
    for (const auto& args : cases) {
        std::vector<const char*> argv{"webrope"};
        argv.insert(argv.end(), args.begin(), args.end());
        app::AppOptions o;
        std::string error;
        EXPECT_FALSE(app::AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), o, error)) << args[0];
        // The message has to name the option at fault, which is the first argument in each case.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(FrameStats, NearestRankMinimumMedianAndP99) {
    std::vector<double> samples;
    // Added from largest to smallest, so the summary must sort: taken as they stand, the 50th
    // sample would be 51 ms and not 50.
    for (int i = 100; i >= 1; --i)
        samples.push_back(i / 1000.0); // 1 to 100 ms
    app::FrameStats::Summary s = app::FrameStats::Summarise(samples);
    EXPECT_EQ(s.count, 100);
    // Samples go in as seconds and come out as milliseconds, so 0.001 becomes 1.0.
    EXPECT_DOUBLE_EQ(s.minimum, 1.0);
    // Nearest rank picks a real sample: rank 50 of 100 is 50 ms, not the 50.5 that averaging the
    // middle two would give.
    EXPECT_DOUBLE_EQ(s.median, 50.0);
    EXPECT_DOUBLE_EQ(s.p99, 99.0);
    app::FrameStats::Summary one = app::FrameStats::Summarise({0.016});
    EXPECT_DOUBLE_EQ(one.median, 16.0);
    EXPECT_DOUBLE_EQ(one.p99, 16.0);
    // With no samples there is no rank to pick, so only the count is checked.
    EXPECT_EQ(app::FrameStats::Summarise({}).count, 0);
}

TEST(TextDrawer, DecodesUtf8AndMarksBadBytes) {
    // Sequences of one to four bytes, then a lead byte cut off by the end and a byte that can't
    // start a sequence. E2 82 AC keeps the bits 2, 02 and 2C, which join to 0x20AC. The last text
    // is split in two because the letter a would otherwise be read as part of the hex escape.
    const std::pair<std::string, std::vector<uint32_t>> cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC!", {0x20AC, '!'}},
        {"\xF0\x9F\x99\x82", {0x1F642}},
        {"\xC3", {0xFFFD}},
        {"\xFF"
         "a",
         {0xFFFD, 'a'}},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<uint32_t> got;
        // The loop has no step of its own: NextCodepoint moves i on, and must do so for a bad byte
        // too or the loop would not end.
        for (size_t i = 0; i < text.size();)
            got.push_back(app::TextDrawer::NextCodepoint(text, i));
        EXPECT_EQ(got, expected) << text;
    }
}

TEST(TextDrawer, WorldTextSizesSnapToAFewSteps) {
    // Small sizes round to whole pixels with a floor of 1, so 0.2 gives 1 and not 0.
    EXPECT_EQ(app::TextDrawer::CoarsePixels(12.4f), 12);
    EXPECT_EQ(app::TextDrawer::CoarsePixels(0.2f), 1);
    // Above 16 pixels, eighths of an octave: 29 and 30 pixels share a face.
    EXPECT_EQ(app::TextDrawer::CoarsePixels(29.0f), 29);
    // log2(30 / 16) * 8 is about 7.3, which rounds to step 7, and 16 * 2^(7/8) is about 29.3,
    // hence 29.
    EXPECT_EQ(app::TextDrawer::CoarsePixels(30.0f), 29);
    EXPECT_EQ(app::TextDrawer::CoarsePixels(32.0f), 32);
    EXPECT_EQ(app::TextDrawer::CoarsePixels(64.0f), 64);
}

TEST(App, OpensTheLoadingSceneWhenThereIsOneAndElseTheGameplayScene) {
    std::string root = (std::filesystem::temp_directory_path() / "webrope-scenes-XXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    std::filesystem::create_directories(root + "/Scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // FirstScene looks for it.
    std::ofstream(root + "/Scenes/GamePlay.json") << R"({"name": "GamePlay"})";
    Resources::SetRoot(root);
    EXPECT_EQ(app::App::FirstScene(), "GamePlay");
    // The gameplay scene stays in place, so this shows that the loading scene is preferred and not
    // just found alone.
    std::ofstream(root + "/Scenes/Loading.json") << R"({"name": "Loading"})";
    EXPECT_EQ(app::App::FirstScene(), "Loading");
    // The resource root is shared by the whole process, so it is put back for the tests that run
    // later.
    Resources::SetRoot(Resources::BuildRoot());
    std::filesystem::remove_all(root);
}

} // namespace
