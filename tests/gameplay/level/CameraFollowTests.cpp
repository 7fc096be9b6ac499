/*
 * Checks how CameraFollow turns screen shape into depth, eases towards a target within vertical
 * bounds, and runs its booster and win zooms. MakeCamera builds the rig and MakeTarget an object
 * to follow; SetRange and SetTarget then feed the follow step, which moves the camera as frames
 * run and reports each move through OnMove. The zooms share posZ, the camera's field of view and
 * isFollow with that step, so several tests check who may still write them after a new request or
 * a reset.
 */
#include "support/TestWorld.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/GamePlayData.h"

#include <cmath>

using namespace engine;

namespace {

class CameraFollowTest : public TestWorld {
protected:
    // A camera on a screen of the given aspect (width over height).
    CameraFollow* MakeCamera(float aspect) {
        SceneObject* object = world().CreateObject("Main Camera");
        object->SetTag(Camera::MainCameraTag);
        camera = object->AddComponent<Camera>();
        // Aspect and angle must be set before CameraFollow is added: the depths are tested without
        // running a frame, so they are worked out while the component is being created.
        camera->SetAspect(aspect);
        camera->fieldOfView = 20.0f;
        SceneObject* lines = world().CreateObject("SpeedLines", &object->transform);
        speedLines = lines->AddComponent<ParticleSystem>();
        speedLines->playOnAwake = false;
        follow = object->AddComponent<CameraFollow>();
        follow->fxSpeed = speedLines;
        return follow;
    }
    SceneObject* MakeTarget(Vec3 position) {
        SceneObject* character = world().CreateObject("Character");
        character->transform.SetPosition(position);
        return character;
    }

    Camera* camera = nullptr;
    ParticleSystem* speedLines = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, DepthsShowAFixedLevelWidthOnAnyScreen) {
    MakeCamera(0.5f);
    EXPECT_EQ(CameraFollow::Instance.Get(), follow);
    // The height is 11.5 / aspect, here 11.5 / 0.5 = 23. The default depth puts half of it, 11.5,
    // at half the 20 degree angle, and is negative because the camera sits on the minus z side.
    EXPECT_NEAR(follow->MaximumVisibleHeight(), 23.0f, 1e-4f);
    EXPECT_NEAR(follow->defaultPosZ, -11.5f / std::tan(10.0f * Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(follow->defaultPosZ, -65.22f, 0.01f);
    // The same formula with a width of 14 gives this depth: half of 14 / 0.5 is 14, and 14 /
    // tan(10 degrees) is about 79.4.
    EXPECT_NEAR(follow->minPosZ, -79.39f, 0.01f);
    EXPECT_FLOAT_EQ(follow->posZ, follow->defaultPosZ);
}

TEST_F(CameraFollowTest, RangeKeepsAFifthOfTheVisibleHeightInsideTheLevel) {
    MakeCamera(11.5f / 20.0f); // visible height 20
    follow->SetRange({-5, 0, 0}, {5, 50, 0});
    // The margin is 20 / 5 = 4, added to the lower bound and taken off the upper one: 0 + 4 and 50
    // - 4.
    EXPECT_NEAR(follow->minValues.y, 4.0f, 1e-4f);
    EXPECT_NEAR(follow->maxValues.y, 46.0f, 1e-4f);
}

TEST_F(CameraFollowTest, FollowsVerticallyWithinTheBoundsAndStaysCentredWhileTheLevelRuns) {
    MakeCamera(0.5f);
    follow->SetRange({0, 0, 0}, {0, 50, 0});
    SceneObject* character = MakeTarget({3, 100, 0});
    follow->SetTarget(character);
    StepFrames(300);
    const Vec3 p = follow->GetTransform().Position();
    // The wanted height is 100 + 5 = 105, far above the upper bound of 50 - 23 / 5 = 45.4, so the
    // bound decides.
    EXPECT_NEAR(p.y, follow->maxValues.y, 1e-3f);
    // The character stands at x 3, yet the camera keeps x 0 until isEndGame is set.
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.z, follow->defaultPosZ);

    // After the end of the level it moves across to the character too.
    GamePlayData::isEndGame = true;
    StepFrames(300);
    EXPECT_NEAR(follow->GetTransform().Position().x, 3.0f, 1e-3f);
}

TEST_F(CameraFollowTest, AShortLevelsCrossedBoundsHoldTheCameraAtTheLowerOneFromBelow) {
    MakeCamera(11.5f / 20.0f); // visible height 20: the bounds y 0 and 5 become 4 and 1
    follow->SetRange({0, 0, 0}, {0, 5, 0});
    ASSERT_NEAR(follow->minValues.y, 4.0f, 1e-4f);
    ASSERT_NEAR(follow->maxValues.y, 1.0f, 1e-4f);
    SceneObject* character = MakeTarget({0, -3, 0}); // wanted y = -3 + 5 = 2, below 4
    follow->SetTarget(character);
    StepFrames(300);
    // The lower bound is tested first, so 2 becomes 4 even though 4 lies above the upper bound of
    // 1. Testing the upper bound first would give 1 here.
    EXPECT_NEAR(follow->GetTransform().Position().y, 4.0f, 1e-3f);
    character->transform.SetPosition({0, 10, 0}); // wanted y 15: past the lower bound, so the upper
    StepFrames(300);
    EXPECT_NEAR(follow->GetTransform().Position().y, 1.0f, 1e-3f);
}

TEST_F(CameraFollowTest, EachFollowStepCoversTheSmoothShareAndReportsTheMove) {
    MakeCamera(0.5f);
    follow->SetRange({0, -100, 0}, {0, 100, 0});
    follow->SetTarget(MakeTarget({0, 0, 0})); // wanted y = 0 + 5
    std::vector<Vec3> moves;
    follow->OnMove.Add([&](Vec3 delta) { moves.push_back(delta); });
    StepFrames(2);
    // One move is reported per frame. The first covers an eighth of 5, which is 0.625, and the
    // second an eighth of the remaining 4.375, about 0.547.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NEAR(moves[0].y, 5.0f * 0.125f, 1e-5f);
    EXPECT_NEAR(moves[1].y, (5.0f - 0.625f) * 0.125f, 1e-5f);
}

TEST_F(CameraFollowTest, NoTargetOrNoFollowLeavesTheCameraAlone) {
    MakeCamera(0.5f);
    follow->GetTransform().SetPosition({1, 2, 3});
    StepFrames(5);
    EXPECT_EQ(follow->GetTransform().Position(), Vec3(1, 2, 3));
    follow->SetTarget(MakeTarget({0, 10, 0}));
    // Passing false switches following off without moving the camera, so the target set just
    // before has no effect.
    follow->ResetCamera(false);
    StepFrames(5);
    EXPECT_EQ(follow->GetTransform().Position(), Vec3(1, 2, 3));
}

TEST_F(CameraFollowTest, BoosterZoomMovesTheDepthOverHalfASecondInPhysicsSteps) {
    MakeCamera(0.5f);
    follow->SetEnableCameraSpeed(true);
    EXPECT_TRUE(speedLines->IsEmitting());
    StepSeconds(0.25f);
    // Depths are negative, so zooming out makes posZ smaller: halfway through it lies between
    // about -65.2 and -79.4.
    EXPECT_LT(follow->posZ, follow->defaultPosZ);
    EXPECT_GT(follow->posZ, follow->minPosZ);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(follow->posZ, follow->minPosZ);

    follow->SetEnableCameraSpeed(false);
    EXPECT_FALSE(speedLines->IsEmitting());
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(follow->posZ, follow->defaultPosZ);
}

TEST_F(CameraFollowTest, ASecondZoomRequestStopsTheFirst) {
    MakeCamera(0.5f);
    follow->SetEnableCameraSpeed(true);
    StepSeconds(0.2f);
    follow->SetEnableCameraSpeed(false);
    // Only the zoom-in writes the depth from now on, so it never moves outwards again.
    float last = follow->posZ;
    // Forty frames are about 0.67 s, longer than the half-second zoom. A zoom-out still running
    // would pull posZ down again in some frame and fail the comparison.
    for (int i = 0; i < 40; ++i) {
        StepFrames(1);
        EXPECT_GE(follow->posZ, last);
        last = follow->posZ;
    }
    EXPECT_FLOAT_EQ(follow->posZ, follow->defaultPosZ);
}

TEST_F(CameraFollowTest, WinZoomMovesInOnTheCharacterThenReports) {
    MakeCamera(0.5f);
    follow->SetRange({0, -100, 0}, {0, 100, 0});
    SceneObject* character = MakeTarget({2, 4, 0});
    follow->SetTarget(character);
    int finished = 0;
    follow->WinZoomTarget(1.0f, [&] { ++finished; });
    // The steps add up to 0.6, 0.9 and 2.0 s. Following is still on at the first stop and off at
    // the second, while the callback has to wait for the whole move to end.
    StepSeconds(0.6f);
    EXPECT_NEAR(camera->fieldOfView, 12.0f, 1e-4f); // the wide angle lasts 25 frames
    EXPECT_TRUE(follow->isFollow);
    StepSeconds(0.3f);
    EXPECT_FALSE(follow->isFollow);
    EXPECT_EQ(finished, 0);
    StepSeconds(1.1f);
    EXPECT_EQ(finished, 1);
    // The camera ends on the character's x and 1.5 above its y: 4 + 1.5 = 5.5. The depth is left
    // to posZ.
    EXPECT_EQ(follow->GetTransform().Position(), Vec3(2, 5.5f, follow->posZ));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 8.0f);
}

TEST_F(CameraFollowTest, ResettingTheCameraStopsAWinZoomAndRestoresTheAngle) {
    MakeCamera(0.5f);
    follow->SetTarget(MakeTarget({2, 4, 0}));
    int finished = 0;
    follow->WinZoomTarget(1.0f, [&] { ++finished; });
    // The reset arrives in the middle of the zoom. The 2.5 s that follow are longer than the full
    // zoom takes, so a surviving one would have changed the angle or called back by then.
    StepSeconds(0.2f);
    follow->ResetCamera(true);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20.0f);
    StepSeconds(2.5f);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20.0f);
    EXPECT_TRUE(follow->isFollow);
}

TEST_F(CameraFollowTest, WinZoomWithoutACharacterStillReports) {
    MakeCamera(0.5f);
    int finished = 0;
    follow->WinZoomTarget(1.0f, [&] { ++finished; });
    StepSeconds(1.0f);
    // The callback has to come even with nothing to zoom on, or a caller waiting for it would
    // never go on.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.Contains("no character", LogLevel::Warning));
}

TEST_F(CameraFollowTest, ReviveStopsTheSpeedLines) {
    MakeCamera(0.5f);
    speedLines->Play();
    EventDispatcher::Instance()->PostEvent(EventID::PlayerRevive);
    EXPECT_FALSE(speedLines->IsEmitting());
}

TEST_F(CameraFollowTest, WithoutACameraComponentItLogsAndStillWorks) {
    auto* bare = world().CreateObject("Rig")->AddComponent<CameraFollow>();
    EXPECT_TRUE(log.Contains("no Camera", LogLevel::Error));
    bare->SetTarget(MakeTarget({0, 1, 0}));
    bare->ResetCamera(true);
    StepFrames(3);
    EXPECT_FLOAT_EQ(bare->GetTransform().Position().z, bare->defaultPosZ);
}

} // namespace
