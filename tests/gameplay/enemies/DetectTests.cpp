/*
 * Checks when a Detect area sees its target and which events it raises. Each test moves a plain
 * target or changes the area, then runs a frame so that the area judges again. The fixture writes
 * "detected" and "lost" into one list, which lets the tests check the order of the events as well
 * as their number. The parameterized cases cover the limits of distance and angle, and the later
 * tests cover edges, turning, disabling and a missing target.
 */
#include "support/TestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/Detect.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// An area at the origin looking along +x, watching a plain target object, with its edges recorded.
class DetectTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        areaObject = world().CreateObject("Area");
        watched = world().CreateObject("Target");
        area = areaObject->AddComponent<Detect>();
        area->target = watched;
        area->OnTargetDetected.Add([this] { edges.push_back("detected"); });
        area->OnTargetNotDetected.Add([this] { edges.push_back("lost"); });
    }

    // Moves the target and runs one frame, because the result is only renewed when the area
    // updates. Any event raised on the way lands in edges.
    bool SeesTargetAt(Vec3 position) {
        watched->transform.SetPosition(position);
        StepFrames(1);
        return area->isTargetDetected;
    }

    SceneObject* areaObject = nullptr;
    SceneObject* watched = nullptr;
    Detect* area = nullptr;
    std::vector<std::string> edges;
};

// The angle is the full opening, so 45 allows 22.5 degrees to each side. With 180, a target at {0,
// 4, 0} is at exactly 90 degrees and not seen, since the limits themselves are outside.
struct VisionCase {
    const char* what;
    float visionAngle;
    float areaScale;
    Vec3 target;
    bool seen;
};

class DetectVision : public DetectTest, public ::testing::WithParamInterface<VisionCase> {};

TEST_P(DetectVision, JudgesDistanceAndAngleInThePlane) {
    const VisionCase& c = GetParam();
    area->visionAngle = c.visionAngle;
    // A scale of 1.2 stretches the radius of 10 to 12 for the feet test only. For {10.5, -6, 0}
    // the feet are about 12.1 away, and the head, 2.05 higher, about 11.2. That is within 12 but
    // beyond the unscaled 10, so the target isn't seen.
    areaObject->transform.SetLocalScale({c.areaScale, c.areaScale, c.areaScale});
    EXPECT_EQ(SeesTargetAt(c.target), c.seen) << c.what;
}

// Default radius 10 and height 2.05; the cone looks along +x.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectVision,
    ::testing::Values(VisionCase{"in front, inside the radius", 45, 1, {5, 0, 0}, true},
                      VisionCase{"exactly at the radius", 45, 1, {10, 0, 0}, false},
                      VisionCase{"on the area's origin (angle 0)", 45, 1, {0, 0, 0}, true},
                      VisionCase{"behind", 45, 1, {-5, 0, 0}, false},
                      VisionCase{"exactly at half the opening", 180, 1, {0, 4, 0}, false},
                      VisionCase{"just inside half the opening", 180, 1, {0.01f, 4, 0}, true},
                      VisionCase{"depth does not count", 45, 1, {5, 0, 30}, true},
                      VisionCase{"feet below the cone, head inside it", 45, 1, {3, -2.05f, 0}, true},
                      VisionCase{"feet and head both outside the cone", 45, 1, {3, -4, 0}, false},
                      VisionCase{"scaled area reaches 12 with its feet test", 45, 1.2f, {11.5f, 0, 0}, true},
                      VisionCase{"scaled area still stops at 12", 45, 1.2f, {12, 0, 0}, false},
                      VisionCase{"head test keeps the authored radius", 45, 1.2f, {10.5f, -6, 0}, false}),
    [](const ::testing::TestParamInfo<VisionCase>& info) { return "Case" + std::to_string(info.index); });

// The zero for a null vector is what lets a target standing on the area's origin count as seen. Up
// and down both give 90, so the cone reaches equally far to both sides of its direction.
TEST_F(DetectTest, AngleIsZeroForANullVectorAndUnsignedOtherwise) {
    EXPECT_FLOAT_EQ(Detect::Angle({0, 0}, {1, 0}), 0.0f);
    EXPECT_NEAR(Detect::Angle({0, 1}, {1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Detect::Angle({0, -1}, {1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Detect::Angle({-1, 0}, {1, 0}), 180.0f, 1e-4f);
}

TEST_F(DetectTest, RaisesOneEventOnEachEdgeOnly) {
    // Starting outside raises nothing. The three positions in view then give one "detected", and
    // the two behind give one "lost".
    SeesTargetAt({20, 0, 0});
    SeesTargetAt({5, 0, 0});
    SeesTargetAt({4, 0.5f, 0});
    SeesTargetAt({3, 0, 0});
    SeesTargetAt({-3, 0, 0});
    SeesTargetAt({-4, 0, 0});
    EXPECT_EQ(edges, (std::vector<std::string>{"detected", "lost"}));
}

TEST_F(DetectTest, FlippingTheConeTurnsItToTheOtherSide) {
    ASSERT_FALSE(SeesTargetAt({-5, 0, 0}));
    area->SetDirection({-1, 0, 0});
    // Turning the area doesn't renew the result by itself, so a frame has to pass before the
    // check.
    StepFrames(1);
    EXPECT_TRUE(area->isTargetDetected);
}

TEST_F(DetectTest, DisablingWhileSeeingCountsAsLeavingAndEnablingSeesAgainNextFrame) {
    ASSERT_TRUE(SeesTargetAt({5, 0, 0}));
    area->SetEnabled(false);
    EXPECT_FALSE(area->isTargetDetected);
    // Disabling a second time must not add another "lost", as the target was already given up.
    area->SetEnabled(false);
    EXPECT_EQ(edges, (std::vector<std::string>{"detected", "lost"}));

    area->SetEnabled(true);
    EXPECT_EQ(edges.size(), 2u) << "enabling raises nothing by itself";
    StepFrames(1);
    EXPECT_EQ(edges, (std::vector<std::string>{"detected", "lost", "detected"}));
}

TEST_F(DetectTest, DisablingWhileSeeingNothingRaisesNothing) {
    SeesTargetAt({-5, 0, 0});
    area->SetEnabled(false);
    EXPECT_TRUE(edges.empty());
}

TEST_F(DetectTest, WithoutATargetOrCharacterItWaitsQuietly) {
    area->target = nullptr;
    // This position would be in view with a target set, so the silence comes from the missing
    // target alone.
    watched->transform.SetPosition({5, 0, 0});
    StepFrames(3);
    EXPECT_FALSE(area->isTargetDetected);
    EXPECT_TRUE(edges.empty());
}

} // namespace
