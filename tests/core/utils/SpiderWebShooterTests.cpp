#include "support/TestWorld.h"

#include "core/utils/SpiderWebShooter.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

#include <cmath>

using namespace engine;

namespace {

class WebLine : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SceneObject* host = world().CreateObject("Web");
        host->SetActive(false);
        origin = world().CreateObject("Origin", &host->transform);
        end = world().CreateObject("End", &host->transform);
        end->transform.SetPosition({4, 0, 0});
        line = host->AddComponent<LineRenderer>();
        web = host->AddComponent<SpiderWebShooter>();
        web->shootOrigin = origin;
        web->target = end;
        web->line = line;
        web->waveCurve = AnimationCurve({{0.0f, 1.0f}});
        host->SetActive(true);
    }
    SceneObject* origin = nullptr;
    SceneObject* end = nullptr;
    LineRenderer* line = nullptr;
    SpiderWebShooter* web = nullptr;
};

TEST_F(WebLine, EachFrameDrawsAWaveAcrossTheLine) {
    StepFrames(3);
    EXPECT_TRUE(web->isShooting);
    ASSERT_EQ(line->PositionCount(), 20);
    double time = Time::Now();
    for (int i = 0; i < 20; ++i) {
        float t = i / 19.0f;
        // Along x from 0 to 4; the side is (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
        float wave = 0.5f * static_cast<float>(std::sin(10.0 * t + time * 10.0));
        Vec3 p = line->GetPosition(i);
        EXPECT_NEAR(p.x, 4.0f * t, 1e-4f) << i;
        EXPECT_NEAR(p.y, -wave, 1e-4f) << i;
        EXPECT_NEAR(p.z, 0.0f, 1e-6f) << i;
    }
    EXPECT_NEAR(web->progress, 3.0f / 60.0f / 5.0f, 1e-4f);
}

TEST_F(WebLine, TheWaveFollowsTheCurve) {
    web->waveCurve = AnimationCurve::Linear(0, 0, 1, 2);
    StepFrames(1);
    EXPECT_NEAR(line->GetPosition(0).y, 0.0f, 1e-6f) << "the curve is 0 at the origin";
    float t = 10.0f / 19.0f;
    double time = Time::Now();
    EXPECT_NEAR(line->GetPosition(10).y, -0.5f * 2.0f * t * std::sin(10.0 * t + time * 10.0), 1e-4f);
}

TEST_F(WebLine, FewerThanTwoSegmentsAreReportedAndDrawnAsTwo) {
    web->segments = 1;
    StepFrames(2);
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_NEAR(line->GetPosition(1).x, 4.0f, 1e-4f);
    EXPECT_TRUE(log.Contains("segments", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "reported once, not every frame";
}

TEST_F(WebLine, ALineWithoutLengthHasNoWave) {
    end->transform.SetPosition({0, 0, 0});
    StepFrames(2);
    for (int i = 0; i < line->PositionCount(); ++i)
        EXPECT_EQ(line->GetPosition(i), Vec3(0, 0, 0));
}

TEST_F(WebLine, AMissingEndPointIsReportedOnceAndNothingIsDrawn) {
    web->target = nullptr;
    line->SetPositionCount(0);
    StepFrames(3);
    EXPECT_EQ(line->PositionCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

} // namespace
