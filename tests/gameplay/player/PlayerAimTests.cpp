/*
 * Follows an aim from the press to the shot on a real character inside a closed room. The press
 * starts slow motion and shows the arrow, moves pick the held frame of the aim clip, and the
 * release restores time and sets requestShoot. A later physics step consumes that request and
 * fills shootData if the line meets a surface, so the tests step frames between the release and
 * their checks of the shot.
 */
#include "gameplay/player/PlayerWorld.h"

#include "core/common/Animation.h"
#include "core/common/GameSound.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "gameplay/player/AnimPlayerController.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/GrapplingGun.h"
#include "gameplay/player/InputPlayer.h"

#include <cmath>

using namespace engine;
using GameResources::Scripts::Common::Animation;

namespace {

class PlayerAimTest : public PlayerWorld {
protected:
    // The room and the effect pools exist before the character, so it spawns onto a floor and its
    // shots have something to hit. The pointers taken here belong to this one character; a test
    // that respawns has to fetch again those it goes on using.
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeRoom();
        MakeEffectPools();
        ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
        animator = player->Owner().GetComponent<Animator>();
        arrow = player->directionArrow.Get();
        rope = player->grapplingGun->grappleRope.Get();
        StepFrames(2);
    }
    // Runs frames until the released aim has been shot.
    bool StepUntilShot() {
        // The condition also holds when no shot was ever requested, so this proves something only
        // after a release.
        return StepUntil([this] { return !player->requestShoot; }, 1.0f);
    }

    Animator* animator = nullptr;
    SceneObject* arrow = nullptr;
    GrappleRope* rope = nullptr;
    const Vec2 anchor{270, 480};
};

TEST_F(PlayerAimTest, AimingSlowsTimeToATenthAndHoldsTheAimPoseOfTheAngle) {
    Press(anchor);
    EXPECT_TRUE(player->isAim);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->ActiveSelf());

    MoveFinger(anchor + Vec2(-50, 0)); // 90 degrees: left
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    EXPECT_EQ(arrow->transform.Position(), player->gunPointLeft->transform.Position());
    EXPECT_NEAR(arrow->transform.EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(animator->GetCurrentStateName(), Animation::Player::GroundAim);
    EXPECT_FLOAT_EQ(animator->speed, 0.0f) << "the aim clip is held, not played";
    // Facing right, the angle picks the frame as a share of the full turn: 90 / 360 is a quarter
    // of the way into the clip.
    EXPECT_NEAR(animator->GetNormalizedTime(), 90.0f / 360.0f, 1e-4f);

    StepFrames(10);
    EXPECT_NEAR(animator->GetNormalizedTime(), 90.0f / 360.0f, 1e-4f) << "the held frame does not move";

    Release(anchor + Vec2(-50, 0));
    EXPECT_FALSE(player->isAim);
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(player->requestShoot) << "the shot waits for the next physics step";
}

TEST_F(PlayerAimTest, TheSlowMotionGoesThroughTheTimeScaleService) {
    world().Destroy(&timeScale->Owner());
    StepFrames(1);
    // The static reference is cleared as well, so that the press finds no service at all. Aiming
    // has to go on at normal speed with a warning, which shows that the character does not set the
    // time scale itself.
    ControllerTimeScale::Instance.Reset();
    Press(anchor);
    EXPECT_TRUE(player->isAim);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("no ControllerTimeScale", LogLevel::Warning));
}

TEST_F(PlayerAimTest, ReleaseFiresTheRopeAlongTheAimLine) {
    const Vec2 drags[] = {{-60, 0}, {40, 0}, {0, 70}, {30, 40}, {-20, 50}};
    for (Vec2 drag : drags) {
        // A fresh character on the floor for each shot.
        world().Destroy(&player->Owner());
        StepFrames(1);
        ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
        // The rope went with the old character, so it is fetched again. The arrow and animator
        // pointers from SetUp are stale in this loop and must not be used.
        rope = player->grapplingGun->grappleRope.Get();
        StepFrames(1);
        const Vec3 hand = player->GetPointHand()->transform.Position();
        Aim(drag);
        ASSERT_TRUE(StepUntilShot());
        ASSERT_TRUE(player->shootData) << drag.x << ", " << drag.y;
        // The expected direction is the drag at unit length: {30, 40} is 50 long and gives (0.6,
        // 0.8).
        const Vec3 dir = Vec3(drag.x, drag.y, 0).Normalized();
        EXPECT_NEAR(player->shootData->direction.x, dir.x, 1e-5f);
        EXPECT_NEAR(player->shootData->direction.y, dir.y, 1e-5f);
        EXPECT_EQ(player->MoveDirection(), player->shootData->direction.Normalized());
        // The hit point lies on the line from the hand along the aim.
        const Vec3 toHit = player->shootData->hitPosition - hand;
        // The cross product is 0 when the hit lies on the aim line, and the dot product below
        // rules out a hit behind the hand. Both are needed, since a point on the opposite side
        // also has a cross product of 0.
        EXPECT_NEAR(toHit.x * dir.y - toHit.y * dir.x, 0.0f, 1e-3f) << drag.x << ", " << drag.y;
        EXPECT_GT(Vec3::Dot(toHit, dir), 0.0f);
        EXPECT_TRUE(rope->Enabled());
        StepUntilLanded();
    }
    // The bus and audio recorders outlive the respawns, so they hold the sum of the five shots.
    EXPECT_EQ(bus->posts, std::vector<std::string>(5, "PlayerShoot"));
    EXPECT_EQ(audio->Count(GameSound::SpiderShoot), 5);
}

TEST_F(PlayerAimTest, ATapShootsNothingAndPlaysTheIdleClip) {
    // A tap has angle 0, the same as a drag straight up, but its direction has no length. That
    // must count as no shot and not as a shot at the ceiling.
    Press(anchor);
    Release(anchor);
    ASSERT_TRUE(StepUntilShot());
    EXPECT_FALSE(player->shootData);
    EXPECT_FALSE(rope->Enabled());
    EXPECT_FALSE(player->isShooting);
    EXPECT_EQ(player->animationController->CurrentAnim(), Animation::Player::GroundIdle);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
    EXPECT_TRUE(bus->posts.empty());
    EXPECT_EQ(player->MoveDirection(), Vec3::Zero());
}

TEST_F(PlayerAimTest, AShotIntoEmptySpacePlaysTheIdleClipAndChangesNothing) {
    // With the ceiling gone a shot straight up meets nothing, so a request with a valid direction
    // still ends without shootData.
    world().Destroy(ceiling);
    StepFrames(1);
    Aim({0, 80});
    ASSERT_TRUE(StepUntilShot());
    EXPECT_FALSE(player->shootData);
    EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::Up);
    EXPECT_EQ(player->animationController->CurrentAnim(), Animation::Player::GroundIdle);
    EXPECT_TRUE(bus->posts.empty());
}

TEST_F(PlayerAimTest, ADragJustRightOfStraightUpAimsAsStraightUp) {
    // From (100, 100) to (101, 200): 0.57 degrees, truncated to 0, is 0 and not 360.
    Press({100, 100});
    MoveFinger({101, 200});
    EXPECT_EQ(player->inputPlayer->Angle(), 0);
    EXPECT_EQ(player->faceDirection, ::Direction::Right);
    // An angle of 360 would give a time of 1, the far end of the clip, instead of 0.
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.0f, 1e-4f) << "the pose of straight up";
    Release({101, 200});
    ASSERT_TRUE(StepUntil([this] { return player->isMove; }, 2.0f));
    EXPECT_EQ(player->targetPlaneDirection, PlaneDirection::Down);
    EXPECT_EQ(player->faceDirection, ::Direction::Left) << "as for a shot straight up";
}

TEST_F(PlayerAimTest, FacingLeftMirrorsTheAimPose) {
    Aim({-60, 0}); // to the left wall
    ASSERT_TRUE(StepUntilLanded());
    EXPECT_EQ(player->faceDirection, ::Direction::Left);
    EXPECT_LT(player->GetTransform().LocalScale().x, 0.0f);
    Press(anchor);
    MoveFinger(anchor + Vec2(-50, 0)); // 90 degrees
    EXPECT_EQ(animator->GetCurrentStateName(), Animation::Player::WallAim);
    // The mirrored scale flips the picture, so the frame is taken from the mirrored angle: 360 -
    // 90 = 270, or 0.75 of the clip instead of 0.25.
    EXPECT_NEAR(animator->GetNormalizedTime(), (360.0f - 90.0f) / 360.0f, 1e-4f);
}

} // namespace
