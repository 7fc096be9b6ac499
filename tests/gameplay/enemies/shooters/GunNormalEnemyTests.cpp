/*
 * Checks the gun enemy's shooting rhythm, its arm aiming, and the fate of its bullets and of its
 * gun after death. Tests wake an enemy, place a character in its area and step time to chosen
 * moments around the shot clip, whose event releases the bullet. Bullets are found by searching
 * the whole world, while hits are read from the recorded hurt list. Bullets and dropped guns are
 * parented to the level registered in GamePlayData, so tests about ownership register one before
 * firing or killing.
 */
#include "../EnemyFixture.h"

#include "core/common/Animation.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "engine/animation/AimSolver.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/shooters/BulletGun.h"
#include "gameplay/enemies/shooters/Gun.h"
#include "gameplay/enemies/shooters/GunNormalEnemy.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"

#include <algorithm>

using namespace engine;
using Clip = GameResources::Scripts::Common::Animation::Enemy;
using GameResources::Scripts::Common::Method;

namespace {

class GunNormalEnemyTest : public EnemyTest {
protected:
    // Five physics steps pass before the enemy is woken; a character is meant to be placed after
    // this returns, so that entry times are measured against an awake enemy.
    GunNormalEnemy* Make(Vec3 at = {0, 0, 0}) {
        GunNormalEnemy* made = SpawnKind<GunNormalEnemy>("Enemies/GunNormal", at);
        StepPhysics(5);
        made->SetWakeUp(true);
        return made;
    }
    // The count covers the whole world and not one gun, so it is meaningful for a test with a
    // single shooter.
    int BulletsInFlight() { return static_cast<int>(world().FindObjectsOfType<BulletGun>().size()); }
};

TEST_F(GunNormalEnemyTest, ShootsOneSecondAfterTheCharacterEntersThenEveryFiveSeconds) {
    GunNormalEnemy* enemy = Make();
    MakeTarget({4, 0, 0});
    const float entered = Now();
    StepPhysics(2);
    ASSERT_TRUE(enemy->isPlayerInAreaAttack);
    EXPECT_EQ(enemy->animController->CurrentAnim(), Clip::ShootIdle);

    // Hits are due about 1.65, 6.65 and 11.65 s after entering and a fourth at 16.65 s, so twelve
    // seconds hold exactly three.
    StepSeconds(12.0f, 0.02f);
    ASSERT_EQ(hurt.size(), 3u);
    // The shot clip starts 1 s after entering, the bullet leaves at its event and flies ~3.5 units.
    EXPECT_NEAR(hurt[0].time - entered, 1.0f + 0.3f + 0.35f, 0.15f);
    EXPECT_NEAR(hurt[1].time - hurt[0].time, 5.0f, 0.05f);
    EXPECT_NEAR(hurt[2].time - hurt[1].time, 5.0f, 0.05f);
    for (const CharacterDamage& d : hurt) {
        EXPECT_EQ(d.amount, 10);
        EXPECT_EQ(d.cause, Method::Gun);
        EXPECT_GT(d.force.x, 0.9f) << "along the bullet's flight";
    }
    EXPECT_EQ(audio->Count(GameSound::BulletHit), 3);
    EXPECT_EQ(BulletsInFlight(), 0) << "each bullet goes at its first contact";
}

TEST_F(GunNormalEnemyTest, AimsTheGunArmAtTheBodyCentreWhileTheCharacterIsInTheArea) {
    GunNormalEnemy* enemy = Make();
    PlayerController* hero = MakeTarget({4, 3, 0});
    // The character stands 3 units up, so the arm has a raised target. Weight is read 0.7 s after
    // entering and again 0.7 s after leaving, which pins the end values and not the way they are
    // reached.
    StepSeconds(0.7f, 0.02f);
    AimSolver* arm = enemy->animIK.Get();
    EXPECT_FLOAT_EQ(arm->GetWeight(), 0.75f);
    EXPECT_EQ(arm->GetTarget(), hero->bodyCenter.Get());

    hero->GetTransform().SetPosition({-20, 0, 0});
    StepSeconds(0.7f, 0.02f);
    EXPECT_FALSE(enemy->isPlayerInAreaAttack);
    EXPECT_FLOAT_EQ(arm->GetWeight(), 0.0f);
}

TEST_F(GunNormalEnemyTest, ABulletMeetingAWallIsGoneWithoutDamage) {
    Make();
    Spawn(
        R"({"name": "Wall", "position": [2, 2, 0], "components": [{"type": "BoxCollider", "size": [0.4, 4, 4]}]})");
    MakeTarget({4, 0, 0});
    // The bullet leaves about 1.3 s after entering and covers some 10 units per second, so at 1.4
    // s it is out of the gun but has not yet reached the wall at x = 2.
    StepSeconds(1.4f, 0.02f);
    ASSERT_EQ(BulletsInFlight(), 1) << "the first shot is in the air";
    StepSeconds(1.0f, 0.02f);
    EXPECT_EQ(BulletsInFlight(), 0);
    EXPECT_TRUE(hurt.empty());
}

TEST_F(GunNormalEnemyTest, LeavingDuringTheShotClipFiresNothing) {
    GunNormalEnemy* enemy = Make();
    PlayerController* hero = MakeTarget({4, 0, 0});
    // The shot clip starts at 1.0 s and its event comes about 0.3 s later, so 1.1 s falls inside
    // the clip but before the bullet.
    StepSeconds(1.1f, 0.02f);
    ASSERT_EQ(enemy->animController->CurrentAnim(), Clip::Shoot);
    hero->GetTransform().SetPosition({-20, 0, 0});
    StepSeconds(0.05f, 0.02f);
    ASSERT_FALSE(enemy->isPlayerInAreaAttack);
    // This brings the total to 1.65 s, past the moment of the clip's event, so a shot that was
    // still going to be fired would be in the air by now.
    StepSeconds(0.5f, 0.02f);
    EXPECT_EQ(BulletsInFlight(), 0);
}

TEST_F(GunNormalEnemyTest, BulletsBelongToTheRunningLevelAndDieOfAge) {
    SceneObject* level = world().CreateObject("Level");
    GamePlayData::levelData = level->AddComponent<LevelData>();
    GunNormalEnemy* enemy = Make();
    // The gun is fired directly and along z with no character placed, so neither the enemy's
    // timing nor a hit on a target interferes with the bullet's life.
    enemy->gun->Fire({0, 0, 1});
    ASSERT_EQ(BulletsInFlight(), 1);
    BulletGun* shot = enemy->gun->bullet.Get();
    EXPECT_EQ(shot->GetTransform().Parent(), &level->transform);

    world().Destroy(level);
    StepFrames(1);
    EXPECT_EQ(BulletsInFlight(), 0) << "the level took its bullet with it";

    // With no level registered the next bullet has no level to belong to, and its own age limit is
    // what ends it.
    GamePlayData::levelData.Reset();
    enemy->gun->Fire({0, 0, 1});
    // The two readings, at 9.5 s and 10.5 s, bracket the 10 s lifetime.
    StepSeconds(9.5f, 0.05f);
    EXPECT_EQ(BulletsInFlight(), 1);
    StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(BulletsInFlight(), 0) << "outside a level a stray bullet lives 10 s";
}

TEST_F(GunNormalEnemyTest, AtDeathTheGunFallsIntoTheLevelAndShrinksAway) {
    SceneObject* level = world().CreateObject("Level");
    GamePlayData::levelData = level->AddComponent<LevelData>();
    GunNormalEnemy* enemy = Make();
    Gun* gun = enemy->gun.Get();
    enemy->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 5, Method::Player);
    ASSERT_TRUE(enemy->isDied);
    EXPECT_EQ(gun->GetTransform().Parent(), &level->transform);
    EXPECT_EQ(gun->Owner().Layer(), Layers::NameToLayer("Piece"));
    // An enabled collider and a body that is no longer kinematic hand the gun over to physics,
    // which the fall measured below depends on.
    EXPECT_TRUE(gun->GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(gun->GetComponent<RigidBody>()->IsKinematic());
    const float y = gun->GetTransform().Position().y;
    StepGameSeconds(1.0f);
    EXPECT_LT(gun->GetTransform().Position().y, y) << "it falls";
    // The checks fall at 1.0 + 2.1 = 3.1 s and 3.4 s after the death, on either side of 3.25 s.
    StepGameSeconds(2.1f);
    EXPECT_TRUE(gun->Owner().ActiveSelf());
    StepGameSeconds(0.3f);
    EXPECT_FALSE(gun->Owner().ActiveSelf()) << "gone 3.25 s after the death";
}

} // namespace
