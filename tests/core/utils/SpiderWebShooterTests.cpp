/*
 * Runs a web shooter in a test world and checks the points it writes to a LineRenderer. The
 * fixture builds a host with two end points, the line and the shooter; each test then changes one
 * input, steps frames and reads the points or the captured log. The wave's phase comes from game
 * time, so the number of frames stepped decides the expected values.
 */
#include "support/TestWorld.h"

#include "core/utils/SpiderWebShooter.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

namespace {

class WebLine : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SceneObject* host = world().CreateObject("Web");
        // The host stays inactive while the components and their references are set, so it becomes
        // active with its setup complete.
        host->SetActive(false);
        origin = world().CreateObject("Origin", &host->transform);
        end = world().CreateObject("End", &host->transform);
        end->transform.SetPosition({4, 0, 0});
        line = host->AddComponent<LineRenderer>();
        web = host->AddComponent<SpiderWebShooter>();
        web->shootOrigin = origin;
        web->target = end;
        web->line = line;
        // One key makes the curve a constant 1, which is why the expected wave below has no curve
        // factor.
        web->waveCurve = AnimationCurve({{0.0f, 1.0f}});
        host->SetActive(true);
    }
    SceneObject* origin = nullptr;
    SceneObject* end = nullptr;
    LineRenderer* line = nullptr;
    SpiderWebShooter* web = nullptr;
};

TEST_F(WebLine, EachFrameDrawsAWaveAcrossTheLine) {
    StepFrames(3); // game time 0.05 s
    EXPECT_TRUE(web->isShooting);
    ASSERT_EQ(line->PositionCount(), 20);
    // Along x from 0 to 4; the side is (1, 0, 0) x (0, 0, 1) = (0, -1, 0), so point i is
    // (4 t, -0.5 sin(10 t + 0.5), 0) with t = i / 19.
    const Vec2 points[20] = {
        {0.000000f, -0.239713f}, {0.210526f, -0.427698f}, {0.421053f, -0.499918f}, {0.631579f, -0.436823f},
        {0.842105f, -0.255492f}, {1.052632f, -0.005007f}, {1.263158f, 0.246834f},  {1.473684f, 0.431863f},
        {1.684211f, 0.499999f},  {1.894737f, 0.432799f},  {2.105263f, 0.248452f},  {2.315789f, -0.003144f},
        {2.526316f, -0.253889f}, {2.736842f, -0.435913f}, {2.947368f, -0.499948f}, {3.157895f, -0.428660f},
        {3.368421f, -0.241346f}, {3.578947f, 0.011294f},  {3.789474f, 0.260877f},  {4.000000f, 0.439848f}};
    for (int i = 0; i < 20; ++i) {
        const Vec3 p = line->GetPosition(i);
        EXPECT_NEAR(p.x, points[i].x, 1e-4f) << i;
        EXPECT_NEAR(p.y, points[i].y, 1e-4f) << i;
        EXPECT_NEAR(p.z, 0.0f, 1e-6f) << i;
    }
    // 3 / 60 s = 0.05 s, and 0.05 / 5 = 0.01.
    EXPECT_NEAR(web->progress, 0.01f, 1e-6f) << "three frames of a 5 s shot";
}

TEST_F(WebLine, TheWaveFollowsTheCurve) {
    web->waveCurve = AnimationCurve::Linear(0, 0, 1, 2);
    StepFrames(1); // game time 1/60 s
    EXPECT_NEAR(line->GetPosition(0).y, 0.0f, 1e-6f) << "the curve is 0 at the origin";
    // t = 10/19: -0.5 x (2 t) x sin(10 t + 1/6).
    EXPECT_NEAR(line->GetPosition(10).y, 0.396576f, 1e-4f);
}

TEST_F(WebLine, FewerThanTwoSegmentsAreReportedAndDrawnAsTwo) {
    web->segments = 1;
    StepFrames(2);
    EXPECT_EQ(line->PositionCount(), 2);
    // Point i sits at t = i / (count - 1), so two is the smallest count that works: point 1 gets t
    // = 1, the far end at x = 4.
    EXPECT_NEAR(line->GetPosition(1).x, 4.0f, 1e-4f);
    EXPECT_TRUE(log.Contains("segments", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "reported once, not every frame";
}

TEST_F(WebLine, ALineWithoutLengthHasNoWave) {
    // Both ends coincide, so there is no direction to take a side from; the points must equal the
    // origin exactly, without NaN.
    end->transform.SetPosition({0, 0, 0});
    StepFrames(2);
    ASSERT_EQ(line->PositionCount(), 20);
    for (int i = 0; i < line->PositionCount(); ++i)
        EXPECT_EQ(line->GetPosition(i), Vec3(0, 0, 0));
}

TEST_F(WebLine, AMissingEndPointIsReportedOnceAndNothingIsDrawn) {
    web->target = nullptr;
    // Emptied first, so a count still at 0 after three frames shows that the shooter never wrote
    // to the line.
    line->SetPositionCount(0);
    StepFrames(3);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

} // namespace
