#include "gameplay/GamePlaySceneFixture.h"

#include "core/common/GameSound.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/common/RagdollController.h"
#include "gameplay/enemies/BaseNormalEnemyController.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/GrapplingGun.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/ShootData.h"

#include <cmath>

using namespace engine;

namespace {

// One shot of the first level from finger to kill: the character stands on the floor on the left,
// the enemy stands ahead of it facing it, the right wall is behind the enemy.
class ShotEndToEnd : public GamePlaySceneTest {
protected:
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        level = Load(1);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->enemies.size(), 1u);
        enemy = dynamic_cast<BaseNormalEnemyController*>(level->enemies[0].Get());
        ASSERT_NE(enemy, nullptr);
        player = PlayerController::Instance.Get();
        ASSERT_NE(player, nullptr);
        StepSeconds(0.5f);
        Play();
        StepFrames(2);
    }

    LevelData* level = nullptr;
    BaseNormalEnemyController* enemy = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(ShotEndToEnd, DragAndReleaseFliesThroughTheEnemyAndKillsIt) {
    const Vec3 start = player->GetTransform().Position();
    const float enemyX = enemy->GetTransform().Position().x;
    ASSERT_LT(start.x, enemyX);

    // Aiming: finger down, dragged to the right; time slows to a tenth while aiming.
    const Vec2 anchor(270.0f, 480.0f);
    Input::PointerDown(anchor);
    StepFrames(1);
    Input::PointerMove(anchor + Vec2(80.0f, 0.0f));
    StepFrames(1);
    EXPECT_TRUE(player->isAim);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    Input::PointerUp(anchor + Vec2(80.0f, 0.0f));
    StepFrames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

    // The rope flies along the aim line and catches the enemy; the stop point is the wall behind.
    ASSERT_TRUE(StepUntil([&] { return player->shootData && player->isShooting; }, 0.5f));
    const ShootData& shot = *player->shootData;
    EXPECT_EQ(shot.typeTarget, TypeObject::Enemy);
    EXPECT_EQ(shot.target.Get(), &enemy->Owner());
    EXPECT_NEAR(shot.direction.Normalized().x, 1.0f, 1e-4f);
    EXPECT_NEAR(shot.direction.Normalized().y, 0.0f, 1e-4f);
    EXPECT_NEAR(shot.hitPosition.y, player->GetPointHand()->transform.Position().y, 0.01f) << "a level shot";
    EXPECT_GT(shot.stopPosition.x, enemyX);
    GrappleRope* rope = player->grapplingGun->grappleRope.Get();
    ASSERT_NE(rope, nullptr);
    EXPECT_TRUE(rope->Enabled());
    EXPECT_NEAR(rope->direction.y, 0.0f, 0.05f) << "the rope runs along the aim line";

    // Pulled along the rope, through the enemy: the hit kills it into its ragdoll.
    ASSERT_TRUE(StepUntil([&] { return enemy->isDied; }, 3.0f)) << "the enemy was never hit";
    EXPECT_TRUE(player->isMove || player->GetTransform().Position().x > enemyX);
    EXPECT_EQ(deaths->count, 1);
    EXPECT_EQ(audio->Count(GameSound::EnemyGetHit), 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.06f) << "the last kill's slow motion: the level is won";
    for (auto& bone : enemy->ragdollController->ragdollRigidbodies)
        EXPECT_FALSE(bone->IsKinematic());
    EXPECT_FALSE(enemy->collider->Enabled());

    // The character lands behind the enemy, against the wall.
    ASSERT_TRUE(StepUntil([&] { return !player->isMove; }, 3.0f));
    const Vec3 landed = player->GetTransform().Position();
    EXPECT_GT(landed.x, enemyX + 1.0f);
    EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::Left) << "on the right wall's face";
    EXPECT_FALSE(rope->Enabled());

    // Three seconds of game time later the ragdoll shrinks away and the enemy is put away.
    SceneObject* bones = enemy->rootBone.Get();
    ASSERT_TRUE(StepUntil([&] { return !enemy->Owner().ActiveSelf(); }, 6.0f));
    EXPECT_LT(bones->transform.LocalScale().x, 1e-3f);
    EXPECT_EQ(deaths->count, 1) << "EnemyDead is posted once";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(ShotEndToEnd, AShotPastTheEnemyLeavesItStanding) {
    const Vec2 anchor(270.0f, 480.0f);
    Input::PointerDown(anchor);
    StepFrames(1);
    Input::PointerMove(anchor + Vec2(0.0f, 80.0f));
    StepFrames(1);
    Input::PointerUp(anchor + Vec2(0.0f, 80.0f));
    ASSERT_TRUE(StepUntil([&] { return player->isMove; }, 2.0f));
    EXPECT_EQ(player->shootData->typeTarget, TypeObject::Default);
    ASSERT_TRUE(StepUntil([&] { return !player->isMove; }, 3.0f));
    EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::Down) << "on the ceiling";
    EXPECT_FALSE(enemy->isDied);
    EXPECT_EQ(deaths->count, 0);
}

} // namespace
