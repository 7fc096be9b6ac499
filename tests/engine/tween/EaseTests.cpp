/*
 * Checks the easing curves and the text form of their names. Several tests walk the whole enum
 * through AllEases and sample Evaluate at the ends, outside them and in fine steps, while a table
 * pins single points and a mirror test ties the three forms of a family together. The later tests
 * cover names: EaseName and ParseEase must round-trip, and the field codec must accept authored
 * spellings and report bad ones without losing the old value.
 */
#include "engine/tween/Ease.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

// Casts each index below EaseCount, so the enum must stay contiguous from zero with EaseCount
// equal to its length. A curve added within that range is picked up by the tests that loop over
// this list.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i < EaseCount; ++i)
        all.push_back(static_cast<Ease>(i));
    return all;
}

} // namespace

TEST(EaseTest, EveryCurveIsExactAtBothEndsAndClampsOutside) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 3.0f), 1.0f);
        // NaN fails both t < 0 and t > 1, so a plain pair of range checks would let it through; it
        // has to come out as the start value.
        EXPECT_EQ(Evaluate(e, NAN), 0.0f);
    }
}

// Sampling finely shows a broken branch as a jump, and the ends meeting 0 and 1 as limits.
TEST(EaseTest, EveryCurveIsContinuous) {
    // Fine enough that even the circular curves' vertical ends stay under the bound.
    constexpr int Steps = 10000;
    for (Ease e : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(e)));
        // The tolerance leaves room for curves that do not quite reach their limit: 2^(10t - 10)
        // is still about 0.00098 just after zero.
        EXPECT_NEAR(Evaluate(e, 1e-7f), 0.0f, 2e-3f);
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-7f), 1.0f, 2e-3f);
        float previous = 0.0f;
        for (int i = 1; i <= Steps; ++i) {
            float v = Evaluate(e, static_cast<float>(i) / Steps);
            ASSERT_TRUE(std::isfinite(v)) << "at step " << i;
            // The steepest honest step is a circular curve leaving its vertical end: sqrt(2 *
            // 0.0001) is about 0.014, under 0.02. With 1000 steps it would be about 0.045 and
            // fail.
            ASSERT_LT(std::fabs(v - previous), 0.02f) << "jump at t = " << static_cast<float>(i) / Steps;
            previous = v;
        }
    }
}

struct KnownValue {
    Ease ease;
    float t;
    float value;
};

TEST(EaseTest, KnownValues) {
    // Values come from the closed formulas, picked where they are easy to work by hand. InOutQuad
    // at 0.25 is 2 * 0.0625 = 0.125, and InBounce at 0.5 is 1 - 0.765625 = 0.234375, the mirror of
    // OutBounce.
    const KnownValue cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 1.0f - 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) / 2.0f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.117188f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
}

// The in and out forms of a family are mirror images, and every in-out form passes the middle.
TEST(EaseTest, InIsOutMirroredAndInOutPassesHalf) {
    // Steps one family at a time, which relies on the enum listing In, Out, InOut in that order
    // from InSine to the end. The name checks below stop the test if that order changes, before
    // any curve is compared with the wrong partner.
    for (int i = static_cast<int>(Ease::InSine); i < EaseCount; i += 3) {
        Ease in = static_cast<Ease>(i), out = static_cast<Ease>(i + 1), inOut = static_cast<Ease>(i + 2);
        SCOPED_TRACE(std::string(EaseName(in)));
        ASSERT_EQ(EaseName(in).substr(0, 2), "In");
        ASSERT_EQ(EaseName(out).substr(0, 3), "Out");
        ASSERT_EQ(EaseName(inOut).substr(0, 5), "InOut");
        EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-5f);
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            // For the quadratic family at 0.3, In gives 0.09 and Out at 0.7 gives 0.91, so the two
            // sides agree.
            EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 1e-5f) << t;
            EXPECT_NEAR(Evaluate(inOut, t), 1.0f - Evaluate(inOut, 1.0f - t), 1e-5f) << t;
        }
    }
}

TEST(EaseTest, BackAndElasticOvershoot) {
    // Starting from the normal range means that only a sample outside 0 to 1 can move either
    // value.
    float lowest = 0.0f, highest = 1.0f;
    for (int i = 1; i < 100; ++i) {
        lowest = std::min(lowest, Evaluate(Ease::InBack, i / 100.0f));
        highest = std::max(highest, Evaluate(Ease::OutBack, i / 100.0f));
    }
    // The 1.70158 overshoot is a 10% dip below the start.
    EXPECT_NEAR(lowest, -0.1f, 2e-3f);
    EXPECT_NEAR(highest, 1.1f, 2e-3f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(EaseTest, ParseReadsAuthoredNames) {
    const std::pair<const char*, Ease> cases[] = {
        {"OutQuad", Ease::OutQuad},
        {"outQuad", Ease::OutQuad},
        {"out-quad", Ease::OutQuad},
        {"OUT_QUAD", Ease::OutQuad},
        {"InOutExpo", Ease::InOutExpo},
        {"in-out-expo", Ease::InOutExpo},
        {"linear", Ease::Linear},
        {"in-back", Ease::InBack},
        {"out-back", Ease::OutBack},
        {"out-quart", Ease::OutQuart},
        {"out-cubic", Ease::OutCubic},
        {"InOutBounce", Ease::InOutBounce},
        {"in out elastic", Ease::InOutElastic},
    };
    for (const auto& [text, ease] : cases) {
        auto parsed = ParseEase(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, ease) << text;
    }
    // Case and the separators '-', '_' and space are forgiven, but nothing else is: a missing
    // direction or family, an extra letter, a prefix or a dot all make the parse fail.
    for (const char* bad : {"", "-", "Quad", "OutQuadd", "InOut", "ease-out-quad", "Out.Quad"}) {
        EXPECT_FALSE(ParseEase(bad).has_value()) << bad;
    }
}

TEST(EaseTest, EveryNameParsesBackToItsCurve) {
    for (Ease e : AllEases()) {
        ASSERT_FALSE(EaseName(e).empty());
        // Compares an optional with a plain Ease, so a failed parse counts as unequal. It also
        // means no two curves can share a name.
        EXPECT_EQ(ParseEase(EaseName(e)), e) << EaseName(e);
    }
}

TEST(EaseTest, AuthoredFieldReadsNamesAndReportsBadOnes) {
    engine::LogCapture log;
    ReadContext ctx;
    ctx.source = "Screens/Home";
    ctx.objectPath = "Panel";
    ctx.field = "ease";
    Ease ease = Ease::Linear;
    EXPECT_TRUE(FieldCodec<Ease>::Read(Json("in-out-back"), ease, ctx));
    EXPECT_EQ(ease, Ease::InOutBack);
    EXPECT_EQ(FieldCodec<Ease>::Write(Ease::OutQuart), Json("OutQuart"));

    // Failed reads must leave the output alone, so the InOutBack from the good read above is still
    // there afterwards. A number is refused too, even though the enum has integer values.
    EXPECT_FALSE(FieldCodec<Ease>::Read(Json("wobbly"), ease, ctx));
    EXPECT_FALSE(FieldCodec<Ease>::Read(Json(3), ease, ctx));
    EXPECT_EQ(ease, Ease::InOutBack);
    EXPECT_TRUE(ctx.failed);
    EXPECT_TRUE(log.Contains("Screens/Home", LogLevel::Error));
    EXPECT_TRUE(log.Contains("unknown ease 'wobbly'"));
}
