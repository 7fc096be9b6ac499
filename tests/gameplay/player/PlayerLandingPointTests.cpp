#include "gameplay/player/PlayerWorld.h"

#include "gameplay/player/GrapplingGun.h"

using namespace engine;

namespace {

// The landing point of a shot, computed on the real character with its authored offsets: the body
// is 1.92 tall with a radius of 0.42, and the corner probes keep it 0.45 (floors and ceilings)
// or 0.96 (walls) off a neighbouring surface.
class LandingPointTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeRoom();
        ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
        StepFrames(1);
    }
    Vec3 Land(PlaneDirection plane, Vec3 stop, Vec3 direction, SceneObject* stopObject) {
        ShootData shot;
        shot.direction = direction;
        shot.stopPosition = stop;
        shot.hitPosition = stop;
        shot.target = shot.targetStop = stopObject;
        player->targetPlaneDirection = plane;
        player->CalculateMoveTarget(shot);
        return player->moveTargetPosition();
    }
};

TEST_F(LandingPointTest, FarFromAnyEdgeTheBodyRestsAgainstTheSurface) {
    struct Case {
        PlaneDirection plane;
        Vec3 stop, direction;
        SceneObject** surface;
        Vec3 landing;
    };
    const Case cases[] = {
        {PlaneDirection::Up, {2, 0, 0}, {1, -1, 0}, &floor, {2, 0, 0}},
        {PlaneDirection::Down, {-1, 10, 0}, {-1, 2, 0}, &ceiling, {-1, 10 - 1.92f, 0}},
        {PlaneDirection::Left, {7.5f, 5, 0}, {3, 1, 0}, &rightWall, {7.5f - 0.42f, 5 - 0.96f, 0}},
        {PlaneDirection::Right, {-7.5f, 5, 0}, {-3, -1, 0}, &leftWall, {-7.5f + 0.42f, 5 - 0.96f, 0}},
    };
    for (const Case& c : cases) {
        Vec3 landing = Land(c.plane, c.stop, c.direction, *c.surface);
        EXPECT_NEAR(landing.x, c.landing.x, 1e-4f) << static_cast<int>(c.plane);
        EXPECT_NEAR(landing.y, c.landing.y, 1e-4f) << static_cast<int>(c.plane);
        EXPECT_EQ(landing.z, 0.0f);
        EXPECT_EQ(player->moveTarget.Get(), *c.surface);
    }
}

TEST_F(LandingPointTest, ALandingNextToAWallIsPushedOffIt) {
    // 0.2 from the right wall on the floor: the probe hits at 0.2 of its 0.45 and pushes 0.25 back.
    Vec3 landing = Land(PlaneDirection::Up, {7.3f, 0, 0}, {1, -1, 0}, floor);
    EXPECT_NEAR(landing.x, 7.3f + (0.2f - 0.45f), 2e-3f);
    EXPECT_NEAR(landing.y, 0.0f, 1e-4f);
    // The same near the left wall, shot down-left.
    landing = Land(PlaneDirection::Up, {-7.2f, 0, 0}, {-1, -1, 0}, floor);
    EXPECT_NEAR(landing.x, -7.2f + (0.45f - 0.3f), 2e-3f);
}

TEST_F(LandingPointTest, AShotStraightUpProbesTheTopCornerFirstThenTheBottomOne) {
    // On the right wall's face: first upwards for a ceiling, then downwards for a floor.
    Vec3 nearCeiling = Land(PlaneDirection::Left, {7.5f, 9.7f, 0}, {0, 1, 0}, rightWall);
    EXPECT_NEAR(nearCeiling.y, 9.7f - 0.96f + (0.3f - 0.96f), 2e-3f) << "pushed down off the ceiling";
    Vec3 nearFloor = Land(PlaneDirection::Left, {7.5f, 0.4f, 0}, {0, 1, 0}, rightWall);
    EXPECT_NEAR(nearFloor.y, 0.0f, 2e-3f) << "pushed up onto the floor";
    EXPECT_NEAR(nearFloor.x, 7.5f - 0.42f, 1e-4f);
    // A shot down on the same face probes only the bottom corner, so a near ceiling is ignored.
    Vec3 down = Land(PlaneDirection::Left, {7.5f, 9.7f, 0}, {1, -1, 0}, rightWall);
    EXPECT_NEAR(down.y, 9.7f - 0.96f, 1e-4f);
}

TEST_F(LandingPointTest, AShotLevelToTheRightProbesTheTopCornerFirstThenTheBottomOne) {
    // Direction y exactly 0 belongs to the upper right quadrant.
    Vec3 nearCeiling = Land(PlaneDirection::Left, {7.5f, 9.7f, 0}, {1, 0, 0}, rightWall);
    EXPECT_NEAR(nearCeiling.y, 9.7f - 0.96f + (0.3f - 0.96f), 2e-3f) << "pushed down off the ceiling";
    Vec3 nearFloor = Land(PlaneDirection::Left, {7.5f, 0.4f, 0}, {1, 0, 0}, rightWall);
    EXPECT_NEAR(nearFloor.y, 0.0f, 2e-3f) << "pushed up onto the floor";
}

TEST_F(LandingPointTest, AProbeHitBeyondTheOffsetOrASurfaceNotInTheTablePushesNothing) {
    Vec3 landing = Land(PlaneDirection::Up, {6.9f, 0, 0}, {1, -1, 0}, floor);
    EXPECT_NEAR(landing.x, 6.9f, 1e-4f) << "0.6 from the wall is far enough";
    // No corner offset is authored for the air: the entry reads as zero and nothing is probed.
    landing = Land(PlaneDirection::None, {7.3f, 3, 0}, {1, 0, 0}, rightWall);
    EXPECT_NEAR(landing.x, 7.3f, 1e-4f);
    EXPECT_NEAR(landing.y, 3.0f, 1e-4f);
}

TEST_F(LandingPointTest, TheLandingPointFollowsItsStopObjectAndStaysWhenItIsGone) {
    SceneObject* platform = Block("Platform", {3, 6, 0}, {2, 0.5f, 2}, "Movement", "Default");
    const Vec3 landing = Land(PlaneDirection::Down, {3, 5.75f, 0}, {1, 2, 0}, platform);
    EXPECT_NEAR(landing.y, 5.75f - 1.92f, 1e-4f);
    platform->transform.SetPosition({5, 7, 1});
    const Vec3 moved = player->moveTargetPosition();
    EXPECT_NEAR(moved.x, landing.x + 2, 1e-4f);
    EXPECT_NEAR(moved.y, landing.y + 1, 1e-4f);
    EXPECT_EQ(moved.z, 0.0f) << "the landing point keeps z at 0";
    world().DestroyNow(platform);
    EXPECT_EQ(player->moveTargetPosition(), moved);
}

} // namespace
