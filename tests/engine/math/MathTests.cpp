/*
 * Pins down the conventions and edge cases of the rotation, matrix, vector, scalar and colour
 * helpers against values worked out by hand. Most results are compared within a tolerance because
 * they pass through rounded float arithmetic; exact comparison is kept for results that must come
 * out exactly, such as clamped ends. Rotations are compared by what they do to the axes, and
 * angles on the circle, because one rotation has two quaternions and many sets of Euler angles.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float Tolerance = 1e-4f;

// The tolerance holds for each component on its own, and a failure prints both whole vectors.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

// Same rotation: the two turn every axis alike (q and -q are one rotation). Comparing axes keeps
// the check sharp for small differences, where quaternion dot products saturate.
void ExpectSameRotation(const Quat& a, const Quat& b) {
    for (const Vec3& axis : {Vec3::Right(), Vec3::Up(), Vec3::Forward()}) {
        // Both sides are normalised, so a difference in length does not count. On a unit axis 2e-4
        // is about 0.01 degrees, as 0.01 degrees is 1.7e-4 radians.
        ExpectNear(a.Normalized() * axis, b.Normalized() * axis, 2e-4f);
    }
}

// Angles compared on the circle, so 359.99 and 0 agree.
void ExpectAngleNear(float actual, float expected) {
    EXPECT_NEAR(Mathf::DeltaAngle(actual, expected), 0.0f, 1e-2f) << actual << " vs " << expected;
}

} // namespace

// Left-handed with y up: yaw turns +z towards +x, pitch turns +z down towards -y, roll turns +x
// towards +y.
TEST(QuatTest, AxesFollowLeftHandedYUpConvention) {
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectNear(Quat::Euler(0, -90, 0) * Vec3::Forward(), Vec3::Left());
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
    ExpectNear(Quat::Identity() * Vec3::Forward(), Vec3::Forward());
}

TEST(QuatTest, EulerAppliesRollThenPitchThenYaw) {
    // Three different angles make sure that a wrong order cannot pass by chance. In a product the
    // rightmost factor acts on the vector first, so roll stands last.
    Quat combined = Quat::Euler(30, 40, 50);
    Quat composed = Quat::AngleAxis(40, Vec3::Up()) * Quat::AngleAxis(30, Vec3::Right()) *
                    Quat::AngleAxis(50, Vec3::Forward());
    ExpectSameRotation(combined, composed);
}

// The angles given and the angles expected back. They differ where the same rotation has another
// form in range: a yaw of -90 reads 270.
struct EulerCase {
    Vec3 in;
    Vec3 reads;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
    const EulerCase& c = GetParam();
    Quat q = Quat::Euler(c.in);
    Vec3 e = q.EulerAngles();
    // The upper bound is exclusive, so a full turn of 360 has to read as 0.
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f) << e;
        EXPECT_LT(a, 360.0f) << e;
    }
    ExpectAngleNear(e.x, c.reads.x);
    ExpectAngleNear(e.y, c.reads.y);
    ExpectAngleNear(e.z, c.reads.z);
    // Even where the angles read differ from those given, they must rebuild the same rotation, as
    // {60, 180, 180} does for {120, 0, 0}.
    ExpectSameRotation(Quat::Euler(e), q);
}

// At a pitch of 90 only yaw minus roll matters, so {90, 30, 20} reads yaw 30 - 20 = 10 and roll 0.
// At -90 it is the sum: 30 + 20 = 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, 90, 0}, {0, 90, 0}},
                      EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{0, 360, 0}, {0, 0, 0}},
                      EulerCase{{0, 450, 0}, {0, 90, 0}}, EulerCase{{-90, -90, 0}, {270, 270, 0}},
                      EulerCase{{-30, 0, 0}, {330, 0, 0}}, EulerCase{{0, 0, -45}, {0, 0, 315}},
                      EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{-10, 200, -170}, {350, 200, 190}},
                      EulerCase{{45, 180, 90}, {45, 180, 90}}, EulerCase{{0, 179.5f, 0}, {0, 179.5f, 0}},
                      // Past straight up or down the same rotation reads with pitch back in range.
                      EulerCase{{120, 0, 0}, {60, 180, 180}},
                      // Close to straight down the angles still read back as given.
                      EulerCase{{89.8f, 30, 20}, {89.8f, 30, 20}},
                      // Gimbal lock: roll folds into yaw.
                      EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 30, 20}, {90, 10, 0}},
                      EulerCase{{-90, 30, 20}, {270, 50, 0}}));

TEST(QuatTest, LookRotationOfRightFacesRight) {
    Quat q = Quat::LookRotation(Vec3::Right());
    ExpectNear(q * Vec3::Forward(), Vec3::Right());
    ExpectNear(q * Vec3::Up(), Vec3::Up());
    ExpectAngleNear(q.EulerAngles().y, 90.0f);
}

TEST(QuatTest, LookRotationKeepsUpAsCloseAsPossible) {
    // With forward leaning 45 degrees upwards, up cannot stay (0, 1, 0). It has to be at right
    // angles to forward and still point upwards, here about (-0.7, 0.7, 0).
    Vec3 forward = Vec3(1, 1, 0).Normalized();
    Quat q = Quat::LookRotation(forward);
    ExpectNear(q * Vec3::Forward(), forward);
    Vec3 up = q * Vec3::Up();
    EXPECT_NEAR(Vec3::Dot(up, forward), 0.0f, Tolerance);
    EXPECT_GT(up.y, 0.0f);
}

TEST(QuatTest, LookRotationAlongUpStillFacesForward) {
    // Looking along the up axis leaves the roll undetermined, so only the forward direction is
    // checked.
    Quat q = Quat::LookRotation(Vec3::Up());
    ExpectNear(q * Vec3::Forward(), Vec3::Up());
    // A zero vector gives no direction to face, and the result is the identity.
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero()), Quat::Identity());
}

TEST(QuatTest, FromToRotationTurnsFromOntoTo) {
    const Vec3 pairs[][2] = {{Vec3::Forward(), Vec3::Right()},
                             {Vec3::Up(), Vec3(1, 2, 3)},
                             {Vec3(2, 0, 0), Vec3(0, 0, -5)},
                             // Opposite directions need a chosen axis.
                             {Vec3::Right(), Vec3::Left()},
                             {Vec3::Forward(), Vec3::Back()},
                             {Vec3::Up(), Vec3::Up()}};
    for (const auto& p : pairs) {
        Quat q = Quat::FromToRotation(p[0], p[1]);
        // Some pairs are not of unit length, such as (2, 0, 0) and (0, 0, -5). Only their
        // directions matter, hence the normalising on both sides.
        ExpectNear(q * p[0].Normalized(), p[1].Normalized());
    }
}

TEST(QuatTest, SlerpHitsEndsAndMidpoint) {
    Quat a = Quat::Euler(0, 0, 0);
    Quat b = Quat::Euler(0, 90, 0);
    ExpectSameRotation(Quat::Slerp(a, b, 0.0f), a);
    ExpectSameRotation(Quat::Slerp(a, b, 1.0f), b);
    ExpectSameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 45, 0));
    // Clamped outside [0, 1].
    ExpectSameRotation(Quat::Slerp(a, b, 2.0f), b);
    // Takes the short way round even when the quaternions are on opposite hemispheres.
    Quat negB{-b.x, -b.y, -b.z, -b.w};
    // If the sign were not evened out, the blend would run the other 270 degrees and its midpoint
    // would be a yaw of -135.
    ExpectSameRotation(Quat::Slerp(a, negB, 0.5f), Quat::Euler(0, 45, 0));
}

TEST(QuatTest, AngleAndRotateTowards) {
    Quat a = Quat::Identity();
    Quat b = Quat::Euler(0, 90, 0);
    EXPECT_NEAR(Quat::Angle(a, b), 90.0f, 1e-2f);
    // The first call takes 30 of the 90 degrees. The second allows 200, more than is left, and
    // must stop at the target instead of passing it.
    ExpectSameRotation(Quat::RotateTowards(a, b, 30.0f), Quat::Euler(0, 30, 0));
    ExpectSameRotation(Quat::RotateTowards(a, b, 200.0f), b);
}

TEST(QuatTest, InverseUndoesRotation) {
    Quat q = Quat::Euler(20, 70, -35);
    Vec3 v{1, 2, 3};
    ExpectNear(q.Inverse() * (q * v), v);
    ExpectSameRotation(q * q.Inverse(), Quat::Identity());
}

TEST(Mat4Test, InverseTimesItselfIsIdentity) {
    // The uneven scale keeps the upper 3x3 part from being a pure rotation, so an inverse that
    // merely transposed it would fail here.
    Mat4 m = Mat4::TRS({1, -2, 3}, Quat::Euler(10, 20, 30), {2, 0.5f, 3});
    Mat4 product = m.Inverse() * m;
    // The comparison relies on a default-constructed matrix being the identity.
    Mat4 identity;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], identity.m[i], 1e-5f) << "element " << i;
}

TEST(Mat4Test, TrsMatchesScaleRotateTranslate) {
    Quat r = Quat::Euler(0, 90, 0);
    Mat4 m = Mat4::TRS({10, 0, 0}, r, {2, 2, 2});
    // Scale makes (0, 0, 1) into (0, 0, 2), the yaw of 90 turns that to (2, 0, 0), and the
    // translation gives (12, 0, 0). MultiplyVector leaves the translation out.
    ExpectNear(m.MultiplyPoint({0, 0, 1}), Vec3(12, 0, 0));
    ExpectNear(m.MultiplyVector({0, 0, 1}), Vec3(2, 0, 0));
}

TEST(Mat4Test, PerspectiveProjectsForwardAxisToCentre) {
    // The 60 degrees are the full vertical angle, so at depth 5 half the visible height is tan(30
    // degrees) * 5, about 2.89.
    Mat4 p = Mat4::Perspective(60.0f, 9.0f / 16.0f, 0.3f, 100.0f);
    for (float z : {0.3f, 1.0f, 10.0f, 100.0f}) {
        // The result has to be divided by w already. Without that the depth at the near plane
        // would be -0.3, not -1.
        Vec3 ndc = p.MultiplyPoint({0, 0, z});
        EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
        EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
    }
    // Near and far planes map to -1 and 1 in depth; a point up and right lands up and right.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100.0f}).z, 1.0f, 1e-4f);
    Vec3 corner = p.MultiplyPoint({1, 1, 5});
    EXPECT_GT(corner.x, 0.0f);
    EXPECT_GT(corner.y, 0.0f);
    // The top of the view cone at 60 degrees lands on the top edge.
    EXPECT_NEAR(p.MultiplyPoint({0, std::tan(30.0f * Mathf::Deg2Rad) * 5.0f, 5}).y, 1.0f, 1e-4f);
}

TEST(Mat4Test, OrthographicMapsBoxToUnitCube) {
    // The first argument is half the height. Half the width is 5 * 0.5 = 2.5, and depths 0.1 to 50
    // map to -1 to 1.
    Mat4 o = Mat4::Orthographic(5.0f, 0.5f, 0.1f, 50.0f);
    ExpectNear(o.MultiplyPoint({2.5f, 5.0f, 0.1f}), Vec3(1, 1, -1));
    ExpectNear(o.MultiplyPoint({-2.5f, -5.0f, 50.0f}), Vec3(-1, -1, 1));
}

struct SignedAngleCase {
    Vec2 from, to;
    float degrees;
};

TEST(Vec2Test, SignedAngleIsCounterClockwisePositive) {
    // A zero vector has no direction, and the angle from it is 0.
    const SignedAngleCase cases[] = {
        {{1, 0}, {0, 1}, 90},   {{0, 1}, {1, 0}, -90}, {{1, 0}, {1, 1}, 45},
        {{1, 0}, {1, -1}, -45}, {{1, 0}, {1, 0}, 0},   {{0, 0}, {1, 0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vec2::SignedAngle(c.from, c.to), c.degrees, 1e-3f) << c.from << " -> " << c.to;
        EXPECT_NEAR(Vec2::Angle(c.from, c.to), std::fabs(c.degrees), 1e-3f);
    }
    // Opposite vectors are half a turn apart either way round, so the sign is left open and only
    // the size is checked.
    EXPECT_NEAR(std::fabs(Vec2::SignedAngle({1, 0}, {-1, 0})), 180.0f, 1e-3f);
}

TEST(MathfTest, Repeat360WrapsIntoRange) {
    // The tiny negative value is the hard one: floats just below 360 are about 3e-5 apart, so
    // -1e-7 + 360 rounds to 360 itself, which is out of range. It has to come out near 0 instead.
    const float cases[][2] = {{0, 0},    {360, 0},    {720, 0},         {-90, 270},  {-360, 0},
                              {450, 90}, {-450, 270}, {359.5f, 359.5f}, {-1e-7f, 0}, {1e-7f, 1e-7f}};
    for (const auto& c : cases) {
        float r = Mathf::Repeat360(c[0]);
        EXPECT_NEAR(r, c[1], 1e-4f) << c[0];
        EXPECT_GE(r, 0.0f) << c[0];
        EXPECT_LT(r, 360.0f) << c[0];
    }
}

TEST(MathfTest, DeltaAngleIsShortestSigned) {
    // Half a turn could go either way and always reads as +180 here, also for 540, which is one
    // full turn more.
    const float cases[][3] = {{0, 90, 90},   {90, 0, -90},  {350, 10, 20}, {10, 350, -20},
                              {0, 180, 180}, {180, 0, 180}, {0, 540, 180}, {-720, 30, 30}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c[0], c[1]), c[2], 1e-4f) << c[0] << " -> " << c[1];
    // The blend takes the short way of 20 degrees and is not wrapped afterwards: 350 + 0.5 * 20 =
    // 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
}

TEST(MathfTest, RoundToIntRoundsHalfAwayFromZero) {
    // The negative halves rule out floor(x + 0.5), which gives -2 for -2.5, and the 2.5 case rules
    // out rounding halves to even, which gives 2.
    const std::pair<float, int> cases[] = {{0.5f, 1},  {-0.5f, -1}, {2.5f, 3},  {-2.5f, -3}, {1.5f, 2},
                                           {0.49f, 0}, {-0.49f, 0}, {2.51f, 3}, {0.0f, 0},   {-1.0f, -1}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
}

TEST(MathfTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends would mean dividing by zero; the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 5), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // Only 1 is left to go, so a step of 3 stops at the target.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

// The order shows only when the bounds are swapped. For 2 in 4..1 the lower test answers 4 at
// once, while taking the maximum and then the minimum would give 1.
TEST(MathfTest, ClampTestsTheLowerBoundFirst) {
    struct Case {
        float v, lo, hi, out;
    };
    const Case cases[] = {
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {5, 0, 10, 5},
        {3, 3, 3, 3},
        // Bounds the wrong way round: below the lower one gives it, anything else the upper one.
        {2, 4, 1, 4},
        {15, 4, 1, 1},
        {4, 4, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Clamp(c.v, c.lo, c.hi), c.out) << c.v << " in " << c.lo << ".." << c.hi;
        // The integer version runs through the same table, whose values are whole numbers, so the
        // casts lose nothing.
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.v), static_cast<int>(c.lo), static_cast<int>(c.hi)),
                  static_cast<int>(c.out));
    }
}

TEST(ColorTest, FromHexReadsBothLengthsAndRejectsBadText) {
    Color c;
    ASSERT_TRUE(Color::FromHex("#FF8000", c));
    // Hex 80 is 128 of 255. Six digits carry no alpha, which then reads as 1.
    EXPECT_EQ(c, Color(1, 128 / 255.0f, 0, 1));
    ASSERT_TRUE(Color::FromHex("#00ff0080", c));
    EXPECT_EQ(c, Color(0, 1, 0, 128 / 255.0f));
    // Text that is refused must leave the output alone, so one colour goes through all the bad
    // inputs and is compared at the end.
    Color untouched = Color::Red();
    for (const char* bad : {"FF8000", "#FF800", "#GG8000", "#", "", "#FF8000FF00"}) {
        EXPECT_FALSE(Color::FromHex(bad, untouched)) << bad;
    }
    EXPECT_FALSE(Color::FromHex(nullptr, untouched));
    EXPECT_EQ(untouched, Color::Red());
}

TEST(Vec3Test, MoveTowardsAndClampMagnitude) {
    // A step of 4 towards a target 1 away lands on the target. ClampMagnitude shortens (3, 4, 0),
    // of length 5, to length 1 and leaves a vector of length 0.5 as it is.
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), {1, 0, 0});
    ExpectNear(Vec3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0});
    ExpectNear(Vec3::ClampMagnitude({0.3f, 0.4f, 0}, 1), {0.3f, 0.4f, 0});
    EXPECT_NEAR(Vec3::Angle(Vec3::Forward(), Vec3::Right()), 90.0f, 1e-3f);
    ExpectNear(Vec3::Reflect({1, -1, 0}, Vec3::Up()), {1, 1, 0});
}
