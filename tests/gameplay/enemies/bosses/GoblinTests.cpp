/*
 * Covers the goblin's bombs from throw to explosion, and what a hit or its death does to the
 * attack cycle. Two records are kept apart: hurt holds the blows to the character, and bossHurt
 * the causes of the blows to the goblin. A standing character is hurt by the bombs, while one that
 * counts as travelling sends them back. Tests therefore put the target in range first, wait for a
 * bomb in flight and only then change the character's state.
 */
#include "../EnemyFixture.h"

#include "core/common/Animation.h"
#include "core/common/Method.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/bosses/BombGoblin.h"
#include "gameplay/enemies/bosses/Goblin.h"
#include "gameplay/player/ShootData.h"

#include <vector>

using namespace engine;
using Clip = GameResources::Scripts::Common::Animation::MiniBoss;
using GameResources::Scripts::Common::Method;

namespace {

class GoblinTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        AddPool<FxBombProvider>("FxBombProvider", "Effects/FxBomb");
    }
    Goblin* Make() {
        Goblin* made = SpawnKind<Goblin>("Enemies/Goblin", {0, 0, 0});
        StepPhysics(2);
        made->SetWakeUp(true);
        made->healthController->OnTakeDamage.Add(
            [this](Vec3, Vec3, int, const std::string& cause) { bossHurt.push_back(cause); });
        return made;
    }
    // A bomb is in flight while it follows a target or is on its way back. Those with neither,
    // such as one still in the hand, are left out.
    std::vector<BombGoblin*> Flying() {
        std::vector<BombGoblin*> out;
        for (BombGoblin* b : world().FindObjectsOfType<BombGoblin>())
            if (b->follow || b->isReturn) out.push_back(b);
        return out;
    }
    // The stop point is put where the character already is, so it counts as travelling without
    // going anywhere. The direction has to be given by hand, because the way to the stop point has
    // no length.
    void Travel(PlayerController* hero) {
        SceneObject* stop = world().CreateObject("Stop");
        stop->transform.SetPosition(hero->GetTransform().Position());
        hero->shootData = std::make_shared<ShootData>();
        hero->shootData->direction = {-1, 0, 0};
        hero->moveTarget = stop;
        hero->isMove = true;
    }
    std::vector<std::string> bossHurt;
};

TEST_F(GoblinTest, EachChargeEndsInTwoBombsThatExplodeOnAStandingCharacter) {
    Goblin* boss = Make();
    MakeTarget({5, 1, 0});
    ASSERT_TRUE(StepUntil([&] { return boss->isAttacking; }, 4.0f, 0.02f));
    // One charge throws two bombs, so two blows of 10 are the full result of a single cycle.
    ASSERT_TRUE(StepUntil([&] { return hurt.size() == 2; }, 5.0f, 0.02f));
    for (const CharacterDamage& d : hurt) {
        EXPECT_EQ(d.amount, 10);
        EXPECT_EQ(d.cause, Method::Bomb);
    }
    EXPECT_NE(boss->bomb.Get(), nullptr) << "a new bomb grew in the hand";
    EXPECT_TRUE(bossHurt.empty());
}

TEST_F(GoblinTest, ABombMeetingATravellingCharacterFliesBackAndHurtsTheGoblin) {
    Goblin* boss = Make();
    PlayerController* hero = MakeTarget({5, 1, 0});
    ASSERT_TRUE(StepUntil([&] { return !Flying().empty(); }, 4.0f, 0.02f));
    Travel(hero);
    // Held on its rope (the stop point is where it is) for as long as the bomb takes to meet it.
    ASSERT_TRUE(StepUntil(
        [&] {
            // The character is already at its stop point, so the flag is raised again at every
            // check to keep it travelling until the bomb arrives. The list is tested for being
            // empty before its first entry is read.
            hero->isMove = true;
            return !Flying().empty() && Flying()[0]->isReturn;
        },
        2.0f, 0.02f));
    ASSERT_TRUE(StepUntil([&] { return !bossHurt.empty(); }, 2.0f, 0.02f));
    EXPECT_EQ(bossHurt[0], Method::Bomb);
    EXPECT_TRUE(hurt.empty()) << "the returned bomb did not hurt the character";
    EXPECT_EQ(boss->countHit, 1) << "a non-fatal hit knocks the goblin back";
}

TEST_F(GoblinTest, ABombWhoseTargetIsGoneExplodesWhereItIs) {
    Goblin* boss = Make();
    PlayerController* hero = MakeTarget({5, 1, 0});
    ASSERT_TRUE(StepUntil([&] { return !Flying().empty(); }, 4.0f, 0.02f));
    // The bomb is picked before its target is destroyed, so the same one can be checked afterwards
    // even if it no longer counts as flying.
    BombGoblin* bomb = Flying()[0];
    world().Destroy(&hero->Owner());
    StepFrames(2);
    EXPECT_TRUE(bomb->isExplode);
    (void)boss;
}

TEST_F(GoblinTest, ReEnteringDuringACycleKeepsOneLoopAndTheAttackGoingOn) {
    Goblin* boss = Make();
    PlayerController* hero = MakeTarget({5, 1, 0});
    ASSERT_TRUE(StepUntil([&] { return boss->isAttacking; }, 4.0f, 0.02f));
    // At x = 40 the character is out of the attack area. The assertions on both moves make sure
    // that it really left and came back while the cycle was running.
    hero->GetTransform().SetPosition({40, 1, 0});
    StepPhysics(3);
    ASSERT_FALSE(boss->isPlayerInAreaAttack);
    hero->GetTransform().SetPosition({5, 1, 0});
    StepPhysics(3);
    ASSERT_TRUE(boss->isPlayerInAreaAttack);
    // Two cycles later the goblin still throws at the character that stayed.
    ASSERT_TRUE(StepUntil([&] { return hurt.size() >= 4; }, 12.0f, 0.02f));
    EXPECT_LE(hurt.size(), 4u) << "one loop, not two";
}

TEST_F(GoblinTest, AHitDuringTheChargeGlidesToTheNextWayPointWhileTheBarGoesOn) {
    Goblin* boss = Make();
    MakeTarget({5, 1, 0});
    StepGameSeconds(1.0f);
    const float charge = boss->attackBar->FillAmount();
    boss->healthController->TakeDamage({0, 1, 0}, {-1, 0, 0}, 10, Method::Player);
    EXPECT_TRUE(boss->isHit);
    // The goblin differs here from the Docter, whose attack area is switched off while it is
    // knocked back.
    EXPECT_TRUE(boss->attackArea->Enabled()) << "the attack area stays on";
    StepGameSeconds(0.3f);
    EXPECT_GT(boss->attackBar->FillAmount(), charge) << "the bar goes on charging";
    ASSERT_TRUE(StepUntil([&] { return !boss->isHit; }, 5.0f, 0.02f));
    // The first hit leads to the first entry of points.
    EXPECT_NEAR(boss->GetTransform().Position().x, boss->points[0]->transform.Position().x, 1e-3f);
    EXPECT_TRUE(boss->collider->Enabled());
}

TEST_F(GoblinTest, AtDeathBothBombsFallAndAreGoneThreeSecondsLater) {
    Goblin* boss = Make();
    // Both bombs are fetched while the goblin is alive, so the checks after its death do not
    // depend on what it still holds.
    BombGoblin* held = boss->bomb.Get();
    BombGoblin* spare = boss->bomb2.Get();
    ASSERT_NE(held, nullptr);
    ASSERT_NE(spare, nullptr);
    boss->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 30, Method::Player);
    ASSERT_TRUE(boss->isDied);
    EXPECT_TRUE(held->IsDeactivate);
    // The body is no longer kinematic, so physics can now move the bomb and let it fall.
    EXPECT_FALSE(held->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_FALSE(spare->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_FALSE(boss->canvas->ActiveSelf());
    // The extra 0.4 s is a margin over the three seconds after which the bombs are gone.
    StepGameSeconds(3.4f);
    EXPECT_FALSE(held->Owner().ActiveSelf());
    EXPECT_FALSE(spare->Owner().ActiveSelf());
}

} // namespace
