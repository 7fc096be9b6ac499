/*
 * Checks that Rotation turns its object by `eulers` degrees per scaled second: 90 a second gives
 * 45 after 30 frames, and 60 more frames at half speed add another 45.
 */
#include "support/TestWorld.h"

#include "core/actors/Rotation.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class RotationTest : public TestWorld {};

TEST_F(RotationTest, SpinsAboutItsOwnAxesInScaledTime) {
    SceneObject* axe = world().CreateObject("Axe");
    axe->AddComponent<Rotation>()->eulers = {0, 0, 90};
    StepFrames(30, 1.0f / 60.0f);
    EXPECT_NEAR(axe->transform.LocalEulerAngles().z, 45.0f, 0.01f);

    Time::SetTimeScale(0.5f);
    StepFrames(60, 1.0f / 60.0f);
    EXPECT_NEAR(axe->transform.LocalEulerAngles().z, 90.0f, 0.01f);
}

} // namespace
