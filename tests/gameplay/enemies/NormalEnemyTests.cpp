/*
 * Drives the basic enemy through ground contact, facing, damage and sensing in a stepped physics
 * world. Make spawns an enemy and records its damage events in a shared list, which the tests read
 * for count, cause and force. MakeCharacter supplies the other side, a character that stands or
 * travels to a stop point. The damage tests let the enemy settle for ten physics steps before
 * anything approaches it. The sensing tests start instead from an awake patrolling enemy that is
 * spawned without the damage listener.
 */
#include "EnemyFixture.h"

#include "core/common/Animation.h"
#include "core/common/Method.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/MoveEnemy.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/ShootData.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using Clip = GameResources::Scripts::Common::Animation::Enemy;
using GameResources::Scripts::Common::Method;

namespace {

// One record per damage event, with the fields in the order of the event's arguments, because the
// listener fills it by position.
struct Damage {
    Vec3 point;
    Vec3 force;
    int health = 0;
    std::string cause;
};

class NormalEnemyTest : public EnemyTest {
protected:
    // The listener is attached right after the spawn, so a blow dealt by the test itself is
    // recorded as well; a test that kills the enemy first has to clear the list.
    PatrolNormalEnemy* Make(Vec3 at) {
        PatrolNormalEnemy* made = SpawnEnemy("Enemies/Normal", at);
        made->healthController->OnTakeDamage.Add([this](Vec3 p, Vec3 f, int h, const std::string& c) {
            damages.push_back({p, f, h, c});
        });
        return made;
    }

    // A character body with the real controller: kinematic, on the Player layer, travelling along
    // +x to a stop point when `travelling`.
    PlayerController* MakeCharacter(Vec3 at, bool travelling, Vec3 stopAt = {6, 1, 0}) {
        SceneObject* stop = world().CreateObject("Stop");
        stop->transform.SetPosition(stopAt);
        SceneObject* hero = world().CreateObject("Hero");
        // The object stays inactive until its tag, layer, body, shape and controller are all in
        // place, so it goes live complete.
        hero->SetActive(false);
        hero->SetTag("Player");
        hero->SetLayer(Layers::NameToLayer("Player"));
        hero->transform.SetPosition(at);
        auto* body = hero->AddComponent<RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* shape = hero->AddComponent<CapsuleCollider>();
        shape->SetCenter({0, 0.8f, 0});
        shape->SetRadius(0.35f);
        shape->SetHeight(1.6f);
        auto* player = hero->AddComponent<PlayerController>();
        hero->SetActive(true);
        player->shootData = std::make_shared<ShootData>();
        // The direction is deliberately not of unit length: from (-4, 0.2, 0) to (6, 1, 0) it is
        // (30, 2.4, 0).
        player->shootData->direction = (stopAt - at) * 3.0f;
        // The target is an object, not a position, so a test can redirect the character later by
        // moving it.
        player->moveTarget = stop;
        player->isMove = travelling;
        return player;
    }

    std::vector<Damage> damages;
};

TEST_F(NormalEnemyTest, StandsOnTheFloorInItsDefaultClip) {
    PatrolNormalEnemy* enemy = Make({0, 0, 0});
    StepPhysics(10);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(enemy->grounds.size(), 1u);
    EXPECT_EQ(enemy->grounds[0].Get(), floor->GetComponent<Collider>());
    EXPECT_FALSE(enemy->animController->Fall);
    EXPECT_EQ(enemy->animController->CurrentAnim(), Clip::Idle_1);
}

TEST_F(NormalEnemyTest, LosingItsOnlyBoxUnderfootPlaysTheFallClipUntilItLands) {
    // The crate is 1 high and centred at 2.5, so its top is at 3, exactly where the enemy is
    // spawned.
    SceneObject* box = Spawn(R"({"name": "Crate", "tag": "Box", "position": [0, 2.5, 0],
        "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]})");
    PatrolNormalEnemy* enemy = Make({0, 3, 0});
    EnemyAnimController* anim = enemy->animController.Get();
    StepPhysics(10);
    ASSERT_EQ(enemy->grounds.size(), 1u);

    box->SetActive(false);
    // A single step has to be enough to drop the vanished crate from the grounds and start the
    // fall.
    StepPhysics(1);
    EXPECT_TRUE(enemy->grounds.empty());
    EXPECT_TRUE(anim->Fall);
    EXPECT_EQ(anim->CurrentAnim(), Clip::Fall);
    // Both ways of starting a clip are tried, since each must be refused while the enemy falls.
    anim->CrossFade(Clip::Idle_2);
    anim->PlayAnim(Clip::Idle_2, 1.0f);
    EXPECT_EQ(anim->CurrentAnim(), Clip::Fall) << "the fall pose blocks every clip";

    ASSERT_TRUE(StepUntil([&] { return !anim->Fall; }, 3.0f)) << "never landed";
    EXPECT_EQ(anim->CurrentAnim(), Clip::Idle_1);
    StepPhysics(20);
    EXPECT_NEAR(enemy->GetTransform().Position().y, 0.0f, 0.05f);
}

// The counterpart of the crate test: the floor's collider stays in the grounds after it is
// switched off, so the enemy does not start to fall.
TEST_F(NormalEnemyTest, AGroundColliderOnceTouchedIsNeverLeft) {
    PatrolNormalEnemy* enemy = Make({0, 0, 0});
    StepPhysics(10);
    floor->SetActive(false);
    StepPhysics(5);
    EXPECT_EQ(enemy->grounds.size(), 1u);
    EXPECT_FALSE(enemy->animController->Fall);
}

TEST_F(NormalEnemyTest, SetBodyDirectionTurnsTheConeOnlyOnAChange) {
    PatrolNormalEnemy* enemy = Make({0, 0, 0});
    // The enemy spawns facing right, so asking for right must leave this value as it is, and
    // asking for left must flip its sign.
    const float x = enemy->attackArea->Direction().x;
    enemy->SetBodyDirection(Direction::Right);
    EXPECT_FLOAT_EQ(enemy->attackArea->Direction().x, x);
    enemy->SetBodyDirection(Direction::Left);
    EXPECT_FLOAT_EQ(enemy->attackArea->Direction().x, -x);
    EXPECT_EQ(enemy->BodyDirection(), Direction::Left);
    EXPECT_NEAR(enemy->GetTransform().EulerAngles().y, 90.0f, 1e-3f) << "the root is not rotated";
    enemy->FlipBody();
    EXPECT_FLOAT_EQ(enemy->attackArea->Direction().x, x);
}

TEST_F(NormalEnemyTest, TheTravellingCharacterHitsForOnePoint) {
    PatrolNormalEnemy* enemy = Make({0, 0, 0});
    StepPhysics(10);
    MakeCharacter({-4, 0.2f, 0}, true);
    ASSERT_TRUE(StepUntil([&] { return !damages.empty(); }, 1.0f, 0.02f));
    // The character keeps crossing the body during these steps. The count must still be one, which
    // shows that a pass hurts once and not once per step.
    StepPhysics(20);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0].cause, Method::Player);
    EXPECT_EQ(damages[0].health, 1);
    // Scaled to unit length, the shot (30, 2.4, 0) has an x of about 0.997, inside the accepted
    // 0.96 to 1.00. An unscaled force would fail.
    EXPECT_NEAR(damages[0].force.x, 0.98f, 0.02f) << "along the shot";
    EXPECT_FALSE(enemy->isDied);

    SceneObject* blood = nullptr;
    // The pool also holds idle copies, so the effect in use is found by being active.
    for (auto& copy : bloodPool->objectPool)
        if (copy && copy->ActiveSelf()) blood = copy.Get();
    ASSERT_NE(blood, nullptr);
    EXPECT_NEAR(blood->transform.Position().x, damages[0].point.x, 1e-4f);
    const float along = std::atan2(damages[0].force.y, damages[0].force.x) * Mathf::Rad2Deg;
    // atan2 gives angles from -180 to 180 while Euler angles may be reported from 0 to 360.
    // DeltaAngle treats -10 and 350 as equal, where a plain subtraction would not.
    EXPECT_NEAR(Mathf::DeltaAngle(blood->transform.EulerAngles().z, along), 0.0f, 0.5f);
}

TEST_F(NormalEnemyTest, TwoPassesOfTheCharacterKill) {
    PatrolNormalEnemy* enemy = Make({0, 0, 0});
    StepPhysics(10);
    PlayerController* player = MakeCharacter({-4, 0.2f, 0}, true);
    // The stop point is at x = 6, so the first pass is over and the enemy at 0 lies well behind
    // before the character is sent back.
    ASSERT_TRUE(StepUntil([&] { return player->GetTransform().Position().x > 5.9f; }, 1.0f, 0.02f));
    player->moveTarget->transform.SetPosition({-6, 1, 0});
    player->shootData->direction = {-1, 0, 0};
    player->isMove = true;
    ASSERT_TRUE(StepUntil([&] { return enemy->isDied; }, 1.0f, 0.02f));
    // Two blows of one point each kill, so the first pass must have left the enemy alive.
    EXPECT_EQ(damages.size(), 2u);
}

TEST_F(NormalEnemyTest, ACharacterFallingWithoutItsRopeOrDeadDealsNothing) {
    Make({0, 0, 0});
    StepPhysics(10);
    PlayerController* falling = MakeCharacter({0, 3, 0}, false);
    falling->isFall = true;
    StepPhysics(60);
    EXPECT_LT(falling->GetTransform().Position().y, 2.2f) << "it fell onto the enemy";

    PlayerController* dead = MakeCharacter({-4, 0.2f, 0}, true);
    dead->isDeath = true;
    StepPhysics(30);
    // The path from -4 to beyond 5 leads through the enemy at 0, so the empty damage list cannot
    // be explained by a character that never got there.
    EXPECT_GT(dead->GetTransform().Position().x, 5.0f);
    EXPECT_TRUE(damages.empty());
}

TEST_F(NormalEnemyTest, ADumbbellHitsForOnePointAwayFromItsCentre) {
    Make({0, 0, 0});
    StepPhysics(10);
    SceneObject* dumbbell = Spawn(R"({"name": "Dumbbell", "tag": "Dumbbell", "position": [-3, 1, 0],
        "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                       {"type": "SphereCollider", "radius": 0.4}]})");
    auto* body = dumbbell->GetComponent<RigidBody>();
    // Each turn moves the body 0.1 and steps once, so 60 turns carry it from -3 to 3 at most, past
    // the enemy. The loop ends at the first blow, while the dumbbell is still close to where it
    // hit.
    for (int i = 0; i < 60 && damages.empty(); ++i) {
        body->MovePosition(body->Position() + Vec3{0.1f, 0, 0});
        StepPhysics(1);
    }
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0].cause, Method::Dumbbell);
    // The force should be the unit vector from the dumbbell's centre to the point of contact.
    // Coming from the left, it has to point mostly along +x, which the last check confirms.
    const Vec3 expected = (damages[0].point - dumbbell->transform.Position()).Normalized();
    EXPECT_LT(Vec3::Distance(damages[0].force, expected), 0.05f) << damages[0].force;
    EXPECT_GT(damages[0].force.x, 0.5f);
}

TEST_F(NormalEnemyTest, NothingTouchesADeadEnemy) {
    PatrolNormalEnemy* enemy = Make({0, 0, 0});
    StepPhysics(10);
    enemy->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 5, Method::Player);
    // The killing blow went through the recording listener too, so it is removed before the
    // character arrives.
    damages.clear();
    const size_t grounds = enemy->grounds.size();
    MakeCharacter({-4, 0.2f, 0}, true);
    StepSeconds(3.0f);
    EXPECT_TRUE(damages.empty());
    EXPECT_EQ(enemy->grounds.size(), grounds);
    EXPECT_FALSE(enemy->moveEnemy->Enabled());
}

// ---------------------------------------------------------------- sensing the character

class SensingTest : public NormalEnemyTest {
protected:
    void SetUp() override {
        NormalEnemyTest::SetUp();
        // Spawned directly and not through Make, so damages stays empty in these tests. The enemy
        // settles on the floor before it is woken.
        enemy = SpawnEnemy("Enemies/NormalPatrol", {0, 0, 0});
        StepPhysics(5);
        enemy->SetWakeUp(true);
    }
    PatrolNormalEnemy* enemy = nullptr;
};

TEST_F(SensingTest, NoticingTheCharacterStopsThePatrolAndLosingItResumesIt) {
    // The patrol first heads for the way-point on the left, so the cone looks left.
    ASSERT_EQ(enemy->BodyDirection(), Direction::Left);
    PlayerController* player = MakeCharacter({-4, 0, 0}, false);
    StepFrames(2);
    EXPECT_TRUE(enemy->isPlayerInAreaAttack);
    EXPECT_FALSE(enemy->moveEnemy->Enabled());
    EXPECT_EQ(enemy->animController->CurrentAnim(), Clip::Idle_Detection);
    // An inactive mark is turned into null, so the check below tests that the mark is shown and
    // not merely that it exists.
    SceneObject* mark = enemy->GetTransform().Find("Exclamation")->Owner().ActiveSelf()
                            ? &enemy->GetTransform().Find("Exclamation")->Owner()
                            : nullptr;
    EXPECT_NE(mark, nullptr) << "the \"!\" mark shows";
    const float x = enemy->GetTransform().Position().x;
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(enemy->GetTransform().Position().x, x) << "it stands while it watches";

    // At -20 the character is out of the enemy's reach, which counts as leaving the area.
    player->GetTransform().SetPosition({-20, 0, 0});
    StepFrames(2);
    EXPECT_FALSE(enemy->isPlayerInAreaAttack);
    EXPECT_TRUE(enemy->moveEnemy->Enabled());
    EXPECT_EQ(enemy->animController->CurrentAnim(), Clip::Walk);
}

TEST_F(SensingTest, TheMarkPopsUpAndHidesItselfAndDeathPutsItAway) {
    SceneObject& mark = enemy->GetTransform().Find("Exclamation")->Owner();
    ASSERT_FALSE(mark.ActiveSelf());
    enemy->ShowExclamation();
    EXPECT_TRUE(mark.ActiveSelf());
    StepSeconds(2.2f);
    EXPECT_FALSE(mark.ActiveSelf()) << "the mark hides itself after its pop";

    enemy->ShowExclamation();
    // The mark has just been shown again, so it can be hidden here only by the death and not by
    // its own timer, as no time passes before the check.
    enemy->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 5, Method::Player);
    EXPECT_FALSE(mark.ActiveSelf());
    EXPECT_FALSE(enemy->moveEnemy->Enabled());
}

TEST_F(SensingTest, ItTurnsToFaceACharacterItNoticesBehindIt) {
    // The patrol starts out facing left and the character stands on the right. Without the full
    // circle of vision it would be outside the cone and the turn could not be tested.
    enemy->attackArea->visionAngle = 360.0f;
    MakeCharacter({3, 0, 0}, false);
    StepFrames(2);
    ASSERT_TRUE(enemy->isPlayerInAreaAttack);
    EXPECT_EQ(enemy->FaceDirection(), Direction::Right);
    EXPECT_EQ(enemy->BodyDirection(), Direction::Right);
    EXPECT_GT(enemy->attackArea->Direction().x, 0.0f);
    StepSeconds(0.2f);
    // A yaw of 90 is facing right. The turn takes time, which is why the direction is checked at
    // once but the rotation after 0.2 s.
    EXPECT_NEAR(enemy->GetTransform().EulerAngles().y, 90.0f, 0.5f);
}

TEST_F(SensingTest, AsleepOrAfterTheCharactersDeathItNoticesNothing) {
    enemy->SetWakeUp(false);
    PlayerController* player = MakeCharacter({-4, 0, 0}, false);
    StepFrames(3);
    EXPECT_FALSE(enemy->isPlayerInAreaAttack);

    // The character has not moved, so being noticed now depends on the waking alone.
    enemy->SetWakeUp(true);
    StepFrames(2);
    ASSERT_TRUE(enemy->isPlayerInAreaAttack);
    // Nothing is stepped between the event and the checks, so the area must be left and the patrol
    // resumed within the call.
    bus->PostEvent(EventID::PlayerDied, Method::Player);
    EXPECT_FALSE(enemy->isPlayerInAreaAttack) << "the area switched off counts as the character leaving";
    EXPECT_TRUE(enemy->moveEnemy->Enabled());
    (void)player;
}

} // namespace
