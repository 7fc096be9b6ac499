/*
 * Pins down a keyframe curve as a plain value: evaluation between and outside the keys, key order,
 * and reading and writing JSON. Keys are written as time, value, in tangent, out tangent, with
 * missing tangents taken as 0. Evaluation is a cubic Hermite between neighbouring keys and holds
 * the end values outside them. The last test goes through FieldCodec, which adds the data's source
 * to the parse errors and reports them to the log.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using Key = AnimationCurve::Key;

TEST(AnimationCurveTest, EmptyIsZeroAndOneKeyIsConstant) {
    AnimationCurve none;
    EXPECT_EQ(none.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(none.Length(), 0);
    // The slopes of 5 must have no effect: with a single key there is no segment to shape, so even
    // t = -10 gives 7.
    AnimationCurve one({{2.0f, 7.0f, 5.0f, 5.0f}});
    for (float t : {-10.0f, 2.0f, 3.0f, 100.0f})
        EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
}

TEST(AnimationCurveTest, LinearInterpolatesAndClampsOutside) {
    AnimationCurve line = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 10.0f);
    // The slope is 10 / 2 = 5 per unit, so 1.5 gives 0.5 x 5 = 2.5. Outside 1 to 3 the end values
    // hold instead of the slope running on.
    const float cases[][2] = {{-5, 0}, {1, 0}, {1.5f, 2.5f}, {2, 5}, {2.9f, 9.5f}, {3, 10}, {40, 10}};
    for (const auto& c : cases)
        EXPECT_NEAR(line.Evaluate(c[0]), c[1], 1e-5f) << c[0];
    EXPECT_EQ(line.StartTime(), 1.0f);
    EXPECT_EQ(line.EndTime(), 3.0f);
}

TEST(AnimationCurveTest, EaseInOutIsSmoothstep) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        // A Hermite segment from 0 to 1 with both tangents 0 reduces to 3t^2 - 2t^3.
        EXPECT_NEAR(curve.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-6f) << t;
    }
    AnimationCurve shifted = AnimationCurve::EaseInOut(2, 10, 4, 20);
    EXPECT_NEAR(shifted.Evaluate(3), 15.0f, 1e-5f);
    // 2.5 lies a quarter into the span of 2, and 3/16 - 2/64 = 0.15625, so the value is 11.5625.
    EXPECT_NEAR(shifted.Evaluate(2.5f), 10.0f + 10.0f * 0.15625f, 1e-5f);
}

// The curve leaves a key with its out tangent and arrives with the next key's in tangent.
TEST(AnimationCurveTest, TangentsAreSlopesAtTheKeys) {
    AnimationCurve curve({{0, 0, 0, 3}, {2, 1, -1, 0}});
    constexpr float h = 1e-3f;
    // Slopes are measured over a short step h. The curvature over that step adds an error of about
    // 0.002, hence the wide tolerance.
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0)) / h, 3.0f, 1e-2f);
    EXPECT_NEAR((curve.Evaluate(2) - curve.Evaluate(2 - h)) / h, -1.0f, 1e-2f);
    // Hermite at the middle: (v0 + v1) / 2 + span * (out0 - in1) / 8.
    EXPECT_NEAR(curve.Evaluate(1), 0.5f + 2.0f * (3.0f + 1.0f) / 8.0f, 1e-5f);
}

TEST(AnimationCurveTest, KeysStaySortedAndAreHitExactly) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed. The key at 0 goes in front of the one at 1,
    // and the key at 2 takes index 2, pushing the one at 3 to index 3.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 5.0f), 0);
    EXPECT_EQ(curve.AddKey(3.0f, -2.0f, 1.0f, 1.0f), 2);
    EXPECT_EQ(curve.AddKey(2.0f, 4.0f), 2);
    ASSERT_EQ(curve.Length(), 4);
    for (size_t i = 1; i < curve.Keys().size(); ++i)
        EXPECT_LT(curve.Keys()[i - 1].time, curve.Keys()[i].time);
    for (const Key& k : curve.Keys())
        EXPECT_EQ(curve.Evaluate(k.time), k.value) << k.time;
    // The constructor sorts as well, and equality covers the tangents, so both ways of building
    // must give identical keys.
    AnimationCurve fromUnsorted({{3, -2, 1, 1}, {0, 5}, {2, 4}, {1, 10}});
    EXPECT_EQ(fromUnsorted, curve);
}

TEST(AnimationCurveTest, TwoKeysAtOneTimeMakeAStep) {
    AnimationCurve curve({{0, 0}, {1, 0}, {2, 5}});
    // A key added at a time already in use goes after the existing one, so it is the one that
    // counts from that time on.
    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 2);
    EXPECT_NEAR(curve.Evaluate(0.999f), 0.0f, 1e-5f);
    // At exactly 1 the later key wins. Before it the segment runs flat from 0 to 0, after it flat
    // from 5 to 5.
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurveTest, ReadsJsonWithOptionalTangents) {
    auto data = nlohmann::json::parse(R"({"keys": [[0, 0], [0.5, 1, 2], [1, 0, -1, 4]]})");
    auto curve = AnimationCurve::FromJson(data);
    ASSERT_TRUE(curve) << curve.Error();
    ASSERT_EQ(curve->Length(), 3);
    EXPECT_EQ(curve->Keys()[0], (Key{0, 0, 0, 0}));
    // A third number is the in tangent; the out tangent is not mirrored from it and stays 0.
    EXPECT_EQ(curve->Keys()[1], (Key{0.5f, 1, 2, 0}));
    EXPECT_EQ(curve->Keys()[2], (Key{1, 0, -1, 4}));
    EXPECT_TRUE(curve.Error().empty());

    auto empty = AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": []})"));
    // An empty array is a valid curve, unlike a missing "keys" field, which is an error.
    ASSERT_TRUE(empty) << empty.Error();
    EXPECT_EQ(empty->Length(), 0);
}

TEST(AnimationCurveTest, JsonRoundTrips) {
    AnimationCurve curve({{0, 1, 0, 2}, {0.25f, 3, -1, -1}, {1, 0, 0.5f, 0}});
    auto back = AnimationCurve::FromJson(curve.ToJson());
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(*back, curve);
}

TEST(AnimationCurveTest, BadJsonNamesTheField) {
    // Each pair holds a text and a fragment its error must contain. A wrong element count blames
    // the whole key, a wrong element blames its index and name. 1e300 parses as a JSON number but
    // does not fit a float.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2])", "curve"},
        {R"({})", "keys: missing"},
        {R"({"keys": 3})", "keys: expected an array"},
        {R"({"keys": [[0, 1], 5]})", "keys[1]"},
        {R"({"keys": [[0]]})", "keys[0]"},
        {R"({"keys": [[0, 1, 2, 3, 4]]})", "keys[0]"},
        {R"({"keys": [[0, 1], ["a", 2]]})", "keys[1][0] (time)"},
        {R"({"keys": [[0, null]]})", "keys[0][1] (value)"},
        {R"({"keys": [[0, 1, true]]})", "keys[0][2] (inTangent)"},
        {R"({"keys": [[0, 1, 0, 1e300]]})", "keys[0][3] (outTangent)"},
    };
    for (const auto& [text, field] : cases) {
        auto curve = AnimationCurve::FromJson(nlohmann::json::parse(text));
        const std::string& error = curve.Error();
        EXPECT_FALSE(curve) << text;
        EXPECT_NE(error.find(field), std::string::npos) << text << " gave: " << error;
    }
}

TEST(AnimationCurveTest, AuthoredFieldReadsCurvesAndNamesTheSourceOfBadOnes) {
    LogCapture log;
    ReadContext ctx;
    ctx.source = "Characters/Spider";
    ctx.objectPath = "Web";
    ctx.field = "waveCurve";
    AnimationCurve curve;
    ASSERT_TRUE(
        FieldCodec<AnimationCurve>::Read(nlohmann::json::parse(R"({"keys": [[0, 0], [1, 1]]})"), curve, ctx));
    // Two keys without tangents give zero slopes at both ends, which is the same curve as
    // EaseInOut.
    EXPECT_EQ(curve, AnimationCurve::EaseInOut(0, 0, 1, 1));
    EXPECT_EQ(FieldCodec<AnimationCurve>::Write(curve), curve.ToJson());

    EXPECT_FALSE(
        FieldCodec<AnimationCurve>::Read(nlohmann::json::parse(R"({"keys": [[0, "x"]]})"), curve, ctx));
    // The failed read must leave the destination as it was, with the two keys from the good read
    // above.
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_TRUE(ctx.failed);
    EXPECT_TRUE(log.Contains("Characters/Spider"));
    EXPECT_TRUE(log.Contains("keys[0][1] (value)"));
}
