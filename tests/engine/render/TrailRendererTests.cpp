/*
 * Checks which positions a trail records as its object moves, when they expire, and what stops the
 * recording. Every step lasts 0.125 s, so a point lives for four frames.
 */
#include "support/TestWorld.h"

#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

class TrailRendererTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        trail = world().CreateObject("Axe")->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.5f;
    }
    // Moves before stepping, so each frame records the position it ends with.
    void MoveAndStep(float dx, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            trail->GetTransform().Translate({dx, 0, 0});
            StepFrames(1, 0.125f);
        }
    }
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, RecordsTheFinalPositionOfEachFrameOnceItHasMovedFarEnough) {
    MoveAndStep(1.0f);
    MoveAndStep(0.25f); // too close to the last point
    // Distance is measured from the last recorded point, so two moves of 0.25 add up to the
    // required 0.5.
    MoveAndStep(0.25f);
    ASSERT_EQ(trail->PositionCount(), 2);
    EXPECT_EQ(trail->Points()[0].position, Vec3(1, 0, 0));
    EXPECT_EQ(trail->Points()[1].position, Vec3(1.5f, 0, 0));
}

TEST_F(TrailRendererTest, PointsFadeAfterTheirTimeAndStopComingWhenNotEmitting) {
    MoveAndStep(1.0f, 3);
    EXPECT_EQ(trail->PositionCount(), 3);
    trail->emitting = false;
    MoveAndStep(1.0f, 2); // at 0.625 s the point of 0.125 s is 0.5 s old and gone
    EXPECT_EQ(trail->PositionCount(), 2);
    MoveAndStep(1.0f);
    // At 0.75 s the point of 0.25 s has expired too, leaving the one of 0.375 s for one more
    // frame.
    EXPECT_EQ(trail->PositionCount(), 1);
    MoveAndStep(1.0f);
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->emitting = true;
    MoveAndStep(1.0f);
    EXPECT_EQ(trail->PositionCount(), 1);
}

TEST_F(TrailRendererTest, ClearDropsEveryPointAndADisabledTrailRecordsNothing) {
    MoveAndStep(1.0f, 3);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->SetEnabled(false);
    MoveAndStep(1.0f, 3);
    EXPECT_EQ(trail->PositionCount(), 0);
}

} // namespace
