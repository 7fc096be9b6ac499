/*
 * Follows the character's grapple travel in a closed room, from the shot to the landing. A test
 * spawns the character, drags and releases to shoot, waits for `isMove` to become true as the
 * travel starts, and waits for it to turn false on arrival. In between it compares the landing
 * point, the speed, the clip and the surface with values worked out from the room's measures.
 * Later tests disturb the travel with an enemy in the way, a new aim, or a stop object that moves
 * or is destroyed.
 */
#include "gameplay/player/PlayerWorld.h"

#include "core/common/Animation.h"
#include "engine/animation/Animator.h"
#include "gameplay/player/AnimPlayerController.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/GrapplingGun.h"

#include <string>
#include <vector>

using namespace engine;
using GameResources::Scripts::Common::Animation;

namespace {

class PlayerTravelTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeRoom();
        MakeEffectPools();
    }
    void Spawn(Vec3 at) {
        ASSERT_NE(SpawnPlayer(at), nullptr);
        StepFrames(2);
    }
    // Aims, releases and steps until the rope is taut and the travel has begun.
    bool ShootAndStartTravel(Vec2 drag) {
        // Aim takes three frames of its own. The result is false if the travel has not begun two
        // seconds later, so callers assert it before they rely on a landing point.
        Aim(drag);
        return StepUntil([this] { return player->isMove; }, 2.0f);
    }
    const std::string& Clip() const { return player->animationController->CurrentAnim(); }
    GrappleRope* Rope() const { return player->grapplingGun->grappleRope.Get(); }
};

// One shot and what it should lead to. `plane` and `landing` describe the surface hit, and the
// three clips are those expected during the travel, on arrival and after the bounce. The clips are
// held by reference, so an entry must name strings that outlive the table.
struct TravelCase {
    const char* name;
    Vec3 start;
    Vec2 drag;
    PlaneDirection plane;
    Vec3 landing;
    const std::string& swing;
    const std::string& bounce;
    const std::string& idle;
};

TEST_F(PlayerTravelTest, TravelsToTheLandingPointOfGroundWallAndCeiling) {
    // The hand is 0.36 in front of and 1.5 above the character; the body rests against the surface.
    Block("Ledge", {-4, 3.5f, 0}, {4, 1, 4});
    // Both ledges stay for the whole table. Their tops, at y = 4 and 3.6, are the starting heights
    // of the last two cases, and they hang clear of the first three shots.
    Block("RightLedge", {4, 3.1f, 0}, {2, 1, 4});
    // For the right wall, the hand at (0.36, 1.5) shoots level and meets the face at x = 7.5; the
    // body then rests 0.42 before it and 0.96 below the hit, at (7.08, 0.54). For the floor, the
    // hand at (-2.14, 5.5) shoots down at 45 degrees, so the rope covers 5.5 sideways while it
    // drops 5.5 and lands at x = 3.36, passing under the right ledge.
    const TravelCase cases[] = {
        {"right wall",
         {0, 0, 0},
         {60, 0},
         PlaneDirection::Left,
         {7.5f - 0.42f, 1.5f - 0.96f, 0},
         Animation::Player::WallSwing,
         Animation::Player::WallBounce,
         Animation::Player::WallIdle},
        {"left wall",
         {0, 0, 0},
         {-60, 0},
         PlaneDirection::Right,
         {-7.5f + 0.42f, 1.5f - 0.96f, 0},
         Animation::Player::WallSwing,
         Animation::Player::WallBounce,
         Animation::Player::WallIdle},
        {"ceiling",
         {0, 0, 0},
         {0, 60},
         PlaneDirection::Down,
         {0.36f, 10 - 1.92f, 0},
         Animation::Player::CeilingSwing,
         Animation::Player::CeilingBounce,
         Animation::Player::CeilingIdle},
        {"floor from a ledge",
         {-2.5f, 4, 0},
         {50, -50},
         PlaneDirection::Up,
         {-2.14f + 5.5f, 0, 0},
         Animation::Player::GroundSwing,
         Animation::Player::GroundBounce,
         Animation::Player::GroundIdle},
        // Onto the right wall 0.35 above the floor: the corner probe lifts the feet onto the floor.
        // The travel is 4.43 long, so its last step starts within the wall's bounce distance.
        {"wall corner",
         {4.5f, 3.6f, 0},
         {50, -90},
         PlaneDirection::Left,
         {7.5f - 0.42f, 0, 0},
         Animation::Player::GroundSwing,
         Animation::Player::WallBounce,
         Animation::Player::WallIdle},
    };
    for (const TravelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The character of the case before is removed first, so that one character at a time is in
        // the room. `player` is still null in the first round.
        if (player) world().Destroy(&player->Owner());
        Spawn(c.start);
        ASSERT_TRUE(ShootAndStartTravel(c.drag));
        EXPECT_EQ(player->targetPlaneDirection, c.plane);
        // The swing clip does not follow from the target plane alone: the wall corner case heads
        // for the wall with the ground swing, yet bounces and idles as on a wall.
        EXPECT_EQ(Clip(), c.swing);
        EXPECT_NEAR(player->moveTargetPosition().x, c.landing.x, 2e-3f);
        EXPECT_NEAR(player->moveTargetPosition().y, c.landing.y, 2e-3f);
        EXPECT_EQ(player->moveTargetPosition().z, 0.0f);

        ASSERT_TRUE(StepUntil([this] { return !player->isMove; }, 2.0f));
        EXPECT_EQ(player->currentPlaneDirection, c.plane);
        EXPECT_LT(Vec3::Distance(player->GetTransform().Position(), player->moveTargetPosition()), 1e-4f);
        EXPECT_FALSE(Rope()->Enabled()) << "arrival lets go of the rope";
        EXPECT_TRUE(player->isRebound);
        EXPECT_EQ(Clip(), c.bounce);
        StepSeconds(0.6f);
        EXPECT_EQ(Clip(), c.idle) << "the bounce clip's event plays the surface's idle clip";
    }
}

TEST_F(PlayerTravelTest, ArrivalOnTheLeftSurfacePlaysTheWallIdleAtTheNextIdleRequest) {
    Spawn({0, 0, 0});
    ASSERT_TRUE(ShootAndStartTravel({60, 0}));
    ASSERT_TRUE(StepUntil([this] { return !player->isMove; }, 2.0f));
    EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::Left);
    // Playing another clip first makes the check count: the wall idle can then only come from
    // PlayAnimIdle choosing by the current surface, not from the bounce that ended earlier.
    player->animationController->CrossFade(Animation::Player::GetHit);
    player->PlayAnimIdle();
    EXPECT_EQ(Clip(), Animation::Player::WallIdle);
    EXPECT_EQ(player->GetPointHand(), player->gunPointRight.Get()) << "off the ground the right hand shoots";
}

TEST_F(PlayerTravelTest, TheTravelIsAStraightLineAtPullSpeed) {
    Spawn({0, 0, 0});
    ASSERT_TRUE(ShootAndStartTravel({60, 0}));
    const Vec3 landing = player->moveTargetPosition();
    Vec3 last = player->GetTransform().Position();
    const Vec3 along = (landing - last).Normalized();
    StepFrames(3, 0.02f); // one physics step a frame
    const Vec3 now = player->GetTransform().Position();
    // Three steps of 0.02 s at 50 units per second make 3 units, well short of the 7.1 to the
    // wall, so arrival does not cut the distance.
    EXPECT_NEAR(Vec3::Distance(now, last), 3 * 50 * 0.02f, 1e-3f);
    const Vec3 moved = now - last;
    // The cross product of the path and the direction to the landing point is zero only if both
    // lie on one line, so a sideways drift or a curve would show here.
    EXPECT_NEAR(moved.x * along.y - moved.y * along.x, 0.0f, 1e-4f);
}

TEST_F(PlayerTravelTest, TheBounceStartsWhereTheBodyIsWithinTheBounceDistance) {
    // 7.1 units to the right wall at one unit a step: the body is 1.1 and then 0.1 away as the
    // last two steps begin, and only the second is within the wall's 0.5.
    Spawn({0, 0, 0});
    ASSERT_TRUE(ShootAndStartTravel({60, 0}));
    ASSERT_EQ(player->targetPlaneDirection, PlaneDirection::Left);
    std::vector<float> swingingAt;
    float bouncedAt = -1.0f;
    // Ends at the first bounce; -1 means none yet, and the limit of 20 steps keeps a missing
    // bounce from looping forever.
    for (int step = 0; step < 20 && bouncedAt < 0.0f; ++step) {
        // Measured before the step, because the distance at which a step begins decides whether it
        // plays the bounce. Measured afterwards, the bouncing step would read about 0 instead of
        // 0.1.
        const float distance =
            Vec3::Distance(player->GetTransform().Position(), player->moveTargetPosition());
        StepFrames(1, 0.02f); // one physics step a frame
        if (Clip() == Animation::Player::WallBounce)
            bouncedAt = distance;
        else
            swingingAt.push_back(distance);
    }
    ASSERT_GE(swingingAt.size(), 2u);
    EXPECT_NEAR(swingingAt.back(), 1.1f, 0.01f) << "still swinging 1.1 away";
    EXPECT_NEAR(bouncedAt, 0.1f, 0.01f);
    EXPECT_FALSE(player->isMove) << "the bounce begins with the step that arrives";
}

TEST_F(PlayerTravelTest, AHitOnAnEnemyPlaysTheAttackClipAtOnce) {
    Spawn({0, 0, 0});
    Block("Enemy", {4, 2.5f, 0}, {1, 1, 1}, "Enemy", "Enemy");
    // Aim at the enemy: the rope fixes on it, the landing point is on the wall behind it.
    ASSERT_TRUE(ShootAndStartTravel({364, 100}));
    EXPECT_EQ(player->shootData->typeTarget, TypeObject::Enemy);
    EXPECT_EQ(player->shootData->target->Name(), "Enemy");
    // Target and stop object differ here: the rope holds the enemy, but the body travels on to the
    // wall.
    EXPECT_EQ(player->shootData->targetStop.Get(), rightWall);
    EXPECT_EQ(Clip(), Animation::Player::Attack1);
    EXPECT_FALSE(player->Owner().GetComponent<Animator>()->IsInTransition()) << "no transition";
    // The enemy's centre is 3.64 right of and 1 above the hand, the same slope as the drag.
    // Carried on to the wall, 7.14 away, the line rises 1.96 to y = 3.46, and the body rests 0.96
    // lower, at about 2.5.
    EXPECT_GT(player->moveTargetPosition().y, 2.0f);
    EXPECT_LT(player->moveTargetPosition().y, 3.0f);
}

TEST_F(PlayerTravelTest, ANewAimDuringTheTravelDropsTheCharacterToTheGround) {
    Spawn({0, 0, 0});
    ASSERT_TRUE(ShootAndStartTravel({0, 60}));
    StepFrames(3, 0.02f);
    // Three one-unit steps towards the ceiling leave the character well off the floor, so there is
    // a real fall to watch.
    ASSERT_GT(player->GetTransform().Position().y, 1.0f);

    // Pressing alone is enough to end the travel. Until the ground is found again the character
    // belongs to no surface, hence the plane None.
    Press({270, 480});
    EXPECT_FALSE(player->isMove);
    EXPECT_TRUE(player->isFall);
    EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::None);
    EXPECT_FALSE(Rope()->Enabled());
    EXPECT_EQ(player->Owner().GetComponent<Animator>()->GetCurrentStateName(), Animation::Player::AirAnim);
    Release({270, 480}); // a tap: no shot
    StepFrames(1, 0.02f);
    const float height = player->GetTransform().Position().y;

    // Down at 2 units per second until the ground probe touches the floor.
    StepFrames(10, 0.02f);
    EXPECT_NEAR(player->GetTransform().Position().y, height - 10 * 2 * 0.02f, 0.05f);
    // The time allowed is the fall at 2 units per second plus a second to spare: from a height of
    // 3, 1.5 s + 1 s = 2.5 s.
    ASSERT_TRUE(StepUntil([this] { return !player->isFall; }, height / 2.0f + 1.0f));
    EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::Up);
    EXPECT_EQ(Clip(), Animation::Player::GroundIdle);
    EXPECT_NEAR(player->GetTransform().Position().y, 0.0f, 0.1f);
}

TEST_F(PlayerTravelTest, TheLandingPointMovesWithAMovingStopObject) {
    Spawn({0, 0, 0});
    SceneObject* platform = Block("Platform", {3, 6, 0}, {2, 0.5f, 2}, "Movement", "Default");
    // From the hand at (0.36, 1.5) the line climbs 4.25 to the underside at y = 5.75 and moves
    // about 2.4 sideways, to x = 2.8, inside the platform's 2 to 4.
    ASSERT_TRUE(ShootAndStartTravel({270, 475})); // towards the platform's underside
    ASSERT_EQ(player->moveTarget.Get(), platform);
    EXPECT_EQ(player->shootData->typeTarget, TypeObject::Default);
    const Vec3 before = player->moveTargetPosition();
    // The platform is moved while the character is on its way. The landing point must shift by the
    // same (1, 0.5), and the arrival is measured against the shifted point, not the one aimed at.
    platform->transform.Translate({1, 0.5f, 0}, true);
    const Vec3 after = player->moveTargetPosition();
    EXPECT_NEAR(after.x - before.x, 1.0f, 1e-4f);
    EXPECT_NEAR(after.y - before.y, 0.5f, 1e-4f);
    ASSERT_TRUE(StepUntil([this] { return !player->isMove; }, 2.0f));
    EXPECT_LT(Vec3::Distance(player->GetTransform().Position(), after), 1e-3f);
    EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::Down);
}

TEST_F(PlayerTravelTest, AStopObjectDestroyedDuringTheTravelLeavesTheLandingPointWhereItWas) {
    Spawn({0, 0, 0});
    SceneObject* platform = Block("Platform", {3, 6, 0}, {2, 0.5f, 2}, "Untagged", "Default");
    ASSERT_TRUE(ShootAndStartTravel({270, 475}));
    const Vec3 landing = player->moveTargetPosition();
    world().Destroy(platform);
    StepFrames(1);
    // The reference reads as empty once the platform is gone. From then on the landing point must
    // come from the stored position, which the next two lines find unchanged.
    ASSERT_FALSE(player->moveTarget);
    EXPECT_EQ(player->moveTargetPosition(), landing);
    EXPECT_EQ(player->moveTargetPositionTemp, landing);
    ASSERT_TRUE(StepUntil([this] { return !player->isMove; }, 2.0f));
    EXPECT_LT(Vec3::Distance(player->GetTransform().Position(), landing), 1e-3f);
}

TEST_F(PlayerTravelTest, AStopObjectDestroyedBeforeTheRopeIsTautStillHasItsLandingPoint) {
    Spawn({0, 0, 0});
    SceneObject* platform = Block("Platform", {3, 6, 0}, {2, 0.5f, 2}, "Untagged", "Default");
    Aim({270, 475});
    // `isShooting` turns true before `isMove`, which leaves a gap where the shot is under way but
    // the rope is not yet taut; the platform is destroyed in that gap.
    ASSERT_TRUE(StepUntil([this] { return player->isShooting; }, 1.0f));
    const Vec3 landing = player->moveTargetPositionTemp;
    EXPECT_GT(landing.y, 3.0f) << "known from the shot on";
    world().Destroy(platform);
    // Both waits are needed: `isMove` is also false before the travel, so waiting only for its end
    // would succeed at once.
    ASSERT_TRUE(StepUntil([this] { return player->isMove; }, 2.0f));
    ASSERT_TRUE(StepUntil([this] { return !player->isMove; }, 2.0f));
    EXPECT_LT(Vec3::Distance(player->GetTransform().Position(), landing), 1e-3f);
}

} // namespace
