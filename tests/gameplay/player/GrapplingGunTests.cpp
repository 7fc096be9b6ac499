/*
 * Checks how the gun turns a ray into a shot: what it hits, where the character would stop,
 * whether the target is pulled, and when the rope is let go. Most tests call the gun directly, and
 * a few aim the character to run the whole flight. A successful shot fills the shared record and
 * enables the rope, and releasing it runs the waiting callbacks once and empties their lists.
 * Tests that fire repeatedly therefore release the rope between shots and add a callback again
 * when they need it.
 */
#include "gameplay/player/PlayerWorld.h"

#include "core/common/GameSound.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/enemies/bosses/BaseMiniBoss.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/GrapplingGun.h"

#include <string>

using namespace engine;

namespace {

class GrapplingGunTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeRoom();
        MakeEffectPools();
        // A fatal failure in the set-up keeps the test body from running, so the pointers taken
        // below are valid in each test.
        ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
        gun = player->grapplingGun.Get();
        rope = gun->grappleRope.Get();
        hand = player->GetPointHand();
        StepFrames(2);
    }
    // Shoots along +x from the hand, as the character does.
    std::shared_ptr<ShootData> ShootRight(int health = 10) { return gun->Shoot({1, 0, 0}, hand, health); }
    BaseEnemy* SpawnEnemy(Vec3 at) {
        auto tpl = LoadTemplate("Enemies/Normal");
        // Gives null when the template cannot be loaded, so callers assert on the result before
        // using it.
        if (!tpl) return nullptr;
        SceneObject* root = world().Instantiate(*tpl);
        root->transform.SetPosition(at);
        return root->GetComponentInChildren<BaseEnemy>();
    }

    GrapplingGun* gun = nullptr;
    GrappleRope* rope = nullptr;
    SceneObject* hand = nullptr;
};

TEST_F(GrapplingGunTest, AShotIntoEmptySpaceReturnsNoneAndKeepsTheLastRecord) {
    auto first = ShootRight();
    ASSERT_TRUE(first);
    // A copy by value, so the comparison still holds the old numbers even if a later shot writes
    // into the same record.
    const ShootData kept = *first;
    // The rope of the first shot is released so that the check below shows that the misses did not
    // enable it.
    gun->RopeDisable(false);
    EXPECT_FALSE(gun->Shoot({0, 0, 1}, hand, 10)) << "nothing along the depth axis";
    EXPECT_FALSE(gun->Shoot({0, 0, 0}, hand, 10)) << "no direction, no ray";
    EXPECT_FALSE(rope->Enabled());
    EXPECT_EQ(gun->shootData->hitPosition, kept.hitPosition);
    EXPECT_EQ(gun->shootData->stopPosition, kept.stopPosition);
    EXPECT_EQ(gun->shootData->targetStop, kept.targetStop);
}

TEST_F(GrapplingGunTest, TheTagOfWhatTheRayHitsSetsTheKindOfTarget) {
    struct Case {
        const char* tag;
        TypeObject type;
        bool pulls;
    };
    // The kind and the pull are separate results: a mini boss counts as an enemy but is not
    // pulled, and a door counts as heavy. Tags without a kind of their own, such as "Axe", fall
    // back to the default.
    const Case cases[] = {
        {"Untagged", TypeObject::Default, false},
        {"Ground", TypeObject::Default, false},
        {"Box", TypeObject::Box, true},
        {"Enemy", TypeObject::Enemy, true},
        {"MiniBoss", TypeObject::Enemy, false},
        {"Switch", TypeObject::Switch, false},
        {"GroundBox", TypeObject::GroundBox, false},
        {"Heavy", TypeObject::Heavy, false},
        {"Door", TypeObject::Heavy, false},
        {"Movement", TypeObject::Default, false},
        {"Axe", TypeObject::Default, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        SceneObject* target = Block("Target", {4, 1.5f, 0}, {1, 1, 1}, c.tag, "Default");
        auto shot = ShootRight();
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->typeTarget, c.type);
        EXPECT_EQ(shot->target.Get(), target);
        // The block is 1 wide and centred at x = 4, so its near face is at 3.5.
        EXPECT_NEAR(shot->hitPosition.x, 3.5f, 1e-3f);
        EXPECT_LT(Vec3::Distance(shot->normalPlane, Vec3(-1, 0, 0)), 1e-5f);
        EXPECT_EQ(shot->direction, Vec3(1, 0, 0));
        EXPECT_TRUE(rope->Enabled());
        EXPECT_EQ(rope->isMoveTarget, c.pulls);
        EXPECT_EQ(rope->target.Get(), target);
        gun->RopeDisable(false);
        // Removed at once, so the next row's ray cannot meet this block.
        world().DestroyNow(target);
    }
    // Counted over all the rows, so none of the other tags may play this sound.
    EXPECT_EQ(audio->Count(GameSound::RockBreak), 1) << "a ground block breaks with a sound";
}

TEST_F(GrapplingGunTest, BoxesEnemiesAndHeavyThingsAreFlownThroughToTheSurfaceBehind) {
    // On the enemy layer the stop ray passes through; elsewhere it stops at the target itself.
    Block("Enemy", {4, 1.5f, 0}, {1, 1, 1}, "Enemy", "Enemy");
    auto shot = ShootRight();
    EXPECT_EQ(shot->typeTarget, TypeObject::Enemy);
    EXPECT_NEAR(shot->hitPosition.x, 3.5f, 1e-3f);
    // The hit stays on the enemy's face at 3.5, while the stop lies on the right wall at 7.5.
    EXPECT_NEAR(shot->stopPosition.x, 7.5f, 1e-3f);
    EXPECT_EQ(shot->targetStop.Get(), rightWall);
    EXPECT_LT(Vec3::Distance(shot->normalPlane, Vec3(-1, 0, 0)), 1e-5f);
    gun->RopeDisable(false);

    // The lever stands in front of the enemy block and on the same layer, so the differing result
    // comes from its tag.
    SceneObject* lever = Block("Lever", {2, 1.5f, 0}, {0.5f, 0.5f, 0.5f}, "Switch", "Enemy");
    shot = ShootRight();
    EXPECT_EQ(shot->typeTarget, TypeObject::Switch);
    EXPECT_EQ(shot->stopPosition, shot->hitPosition) << "a lever is not flown through";
    EXPECT_EQ(shot->targetStop.Get(), lever);
}

TEST_F(GrapplingGunTest, AWallTheHandIsAlreadyInIsStillHit) {
    // The ray starts half a unit behind the hand.
    SceneObject* close =
        Block("Close", {hand->transform.Position().x + 0.05f, 1.5f, 0}, {0.2f, 2, 2}, "Untagged", "Default");
    // The block reaches from 0.05 behind the hand to 0.15 ahead of it. A ray starting at the hand
    // would begin inside it; half a unit back it begins outside and meets the near face.
    auto shot = ShootRight();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->target.Get(), close);
}

TEST_F(GrapplingGunTest, InTheSpecialModeOnlyAWeakerEnemyIsPulled) {
    GamePlayData::isSpecialMode = true;
    BaseEnemy* enemy = SpawnEnemy({4, 0, 0});
    ASSERT_NE(enemy, nullptr);
    enemy->healthController->SetMaxHealth(8, 8);
    StepFrames(2);
    // The last argument is the shooter's strength, compared here with the enemy's health of 8.
    auto shot = ShootRight(5);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->typeTarget, TypeObject::Enemy);
    EXPECT_FALSE(rope->isMoveTarget) << "5 points do not pull 8";
    EXPECT_NEAR(shot->stopPosition.x, 7.5f, 1e-3f) << "the character still flies through";
    gun->RopeDisable(false);
    // Equal strength is enough: 8 pulls 8.
    shot = ShootRight(8);
    EXPECT_TRUE(rope->isMoveTarget);
}

TEST_F(GrapplingGunTest, AnEnemysDeathLetsGoOfTheRopeOnceTheGunIsGoneItDoesNothing) {
    BaseEnemy* enemy = SpawnEnemy({4, 0, 0});
    ASSERT_NE(enemy, nullptr);
    StepFrames(2);
    int released = 0;
    ASSERT_TRUE(ShootRight());
    gun->OnRopeDisable.Add([&](bool broken) {
        EXPECT_FALSE(broken);
        ++released;
    });
    // The event is raised without harming the enemy, so it can be raised again below to test the
    // emptied list.
    enemy->OnDeath.Raise();
    EXPECT_FALSE(rope->Enabled());
    EXPECT_EQ(released, 1);
    enemy->OnDeath.Raise();
    EXPECT_EQ(released, 1) << "the list is emptied at the first release";

    ASSERT_TRUE(ShootRight());
    world().Destroy(&player->Owner());
    // The frame carries out the destruction. The enemy still holds the callback from the second
    // shot, which now has to cope with a gun that is gone.
    StepFrames(1);
    EXPECT_NO_FATAL_FAILURE(enemy->OnDeath.Raise());
}

TEST_F(GrapplingGunTest, AnEnemyDyingDuringALaterShotLeavesThatShotsRopeAlone) {
    BaseEnemy* enemy = SpawnEnemy({4, 0, 0});
    ASSERT_NE(enemy, nullptr);
    StepFrames(2);
    // Through the enemy to the right wall: the pass costs it one of its two points.
    Aim({60, 0});
    ASSERT_TRUE(StepUntil([this] { return player->isMove; }, 2.0f));
    EXPECT_EQ(player->shootData->target.Get(), &enemy->Owner());
    ASSERT_TRUE(StepUntilLanded());
    // One point must be left, so that the single point of damage below kills the enemy at the
    // chosen moment.
    ASSERT_EQ(enemy->GetCurrentHealth(), 1);
    ASSERT_EQ(player->currentPlaneDirection, PlaneDirection::Left);

    // Up to the ceiling; the enemy dies while that rope is flying.
    Aim({-30, 60});
    // The new rope has to be in flight before the enemy dies, otherwise there would be nothing for
    // the old callback to cut.
    ASSERT_TRUE(StepUntil([this] { return player->isShooting; }, 1.0f));
    enemy->healthController->TakeDamage(enemy->GetTransform().Position(), {1, 0, 0}, 1, "Trap");
    ASSERT_TRUE(enemy->isDied);
    EXPECT_TRUE(rope->Enabled()) << "the old shot's death callback cut the new rope";
    // Landing on the ceiling shows that the second shot also ran to its end after the death.
    ASSERT_TRUE(StepUntilLanded());
    EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::Down);
}

TEST_F(GrapplingGunTest, AnEnemyShotAgainGetsNoSecondDeathCallback) {
    BaseEnemy* enemy = SpawnEnemy({4, 0, 0});
    ASSERT_NE(enemy, nullptr);
    StepFrames(2);
    // Other listeners may already be attached to the enemy, so only the growth of the list is
    // checked.
    const size_t before = enemy->OnDeath.Count();
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(ShootRight());
        ASSERT_EQ(gun->shootData->typeTarget, TypeObject::Enemy);
        gun->RopeDisable(false);
    }
    // Three shots add one callback, so hitting the same enemy again does not pile them up.
    EXPECT_EQ(enemy->OnDeath.Count(), before + 1);

    // The one callback still lets go of a rope that holds this enemy.
    ASSERT_TRUE(ShootRight());
    enemy->OnDeath.Raise();
    EXPECT_FALSE(rope->Enabled());
}

TEST_F(GrapplingGunTest, RopeCallbacksRunOnce) {
    int disabled = 0, tensioned = 0;
    gun->OnRopeDisable.Add([&](bool) { ++disabled; });
    gun->CallBackTensioned.Add([&] { ++tensioned; });
    // With no rope out, the release neither runs the callbacks nor drops them; they still run
    // further down.
    gun->RopeDisable(false);
    EXPECT_EQ(disabled, 0) << "no rope, no release";

    ASSERT_TRUE(ShootRight());
    // The handler is called by hand in place of the rope's own signal. The first call empties the
    // list, so the second finds nothing to run.
    gun->OnRopeTensioned(nullptr);
    gun->OnRopeTensioned(nullptr);
    EXPECT_EQ(tensioned, 1);
    gun->RopeDisable(true);
    gun->RopeDisable(true);
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(gun->OnRopeDisable.Empty());
    EXPECT_TRUE(gun->CallBackTensioned.Empty());
}

TEST_F(GrapplingGunTest, TheSpeedBoosterSetsTheRopeSpeed) {
    EXPECT_FLOAT_EQ(rope->fireSpeed, 30.0f);
    EventDispatcher::Instance()->PostEvent(EventID::UseBoosterSpeed, true);
    EXPECT_FLOAT_EQ(rope->fireSpeed, 100.0f);
    EventDispatcher::Instance()->PostEvent(EventID::UseBoosterSpeed, false);
    // Switching the booster off sets a fixed speed of its own: the sequence is 30, 100, 70.
    EXPECT_FLOAT_EQ(rope->fireSpeed, 70.0f) << "not back to the template's value";
    // An int in the payload is not taken as a bool, so the speed stays at 70 and a warning is
    // logged.
    EventDispatcher::Instance()->PostEvent(EventID::UseBoosterSpeed, 1);
    EXPECT_FLOAT_EQ(rope->fireSpeed, 70.0f);
    EXPECT_TRUE(log.Contains("UseBoosterSpeed without a bool payload", LogLevel::Warning));
}

TEST_F(GrapplingGunTest, ALeverOrAGroundBlockLeavesTheCharacterWhereItIs) {
    for (const char* tag : {"Switch", "GroundBox"}) {
        SCOPED_TRACE(tag);
        SceneObject* target = Block("Target", {4, 1.5f, 0}, {1, 1, 1}, tag, "Default");
        const Vec3 start = player->GetTransform().Position();
        Aim({60, 0});
        ASSERT_TRUE(StepUntil([this] { return !player->requestShoot && !player->isShooting; }, 2.0f));
        // Extra frames give a late move the chance to show before the position is compared
        // exactly.
        StepFrames(20);
        EXPECT_FALSE(player->isMove);
        EXPECT_FALSE(rope->Enabled());
        EXPECT_EQ(player->GetTransform().Position(), start);
        EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::Up);
        world().DestroyNow(target);
    }
}

} // namespace

namespace {

TEST_F(GrapplingGunTest, AMiniBossKnockedBackByAHitLetsGoOfTheRope) {
    auto tpl = LoadTemplate("Enemies/Docter");
    ASSERT_NE(tpl, nullptr);
    SceneObject* root = world().Instantiate(*tpl);
    root->transform.SetPosition({4, 0, 0});
    auto* boss = root->GetComponentInChildren<BaseMiniBoss>();
    StepFrames(2);
    ASSERT_TRUE(ShootRight());
    int released = 0;
    // Added after the shot, so it counts only the release caused by the hit.
    gun->OnRopeDisable.Add([&](bool) { ++released; });
    // Raising the hit event alone is enough to free the rope; the boss takes no damage here.
    boss->OnGetHit.Raise();
    EXPECT_FALSE(rope->Enabled());
    EXPECT_EQ(released, 1);
}

} // namespace
