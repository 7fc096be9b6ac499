/*
 * Drives sword, gun-and-sword and shield enemies through simulated physics and game time, and
 * checks when their blows land, what damage reaches the character and what becomes of a gun or
 * shield after death. A test builds an enemy from a template, places a character near it, steps
 * the world and then reads the area flags, the recorded hurt list and the sound counts. The enemy
 * is made before the character, so the timings start from a character entering the areas of an
 * enemy already awake. The shield tests share a pooled block effect and a character that waits
 * clear of the shield.
 */
#include "../EnemyFixture.h"

#include "core/common/Animation.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/MoveEnemy.h"
#include "gameplay/enemies/melee/GunSwordNormalEnemy.h"
#include "gameplay/enemies/melee/Shield.h"
#include "gameplay/enemies/melee/ShieldNormalEnemy.h"
#include "gameplay/enemies/melee/SwordNormalEnemy.h"
#include "gameplay/enemies/shooters/BulletGun.h"
#include "gameplay/enemies/shooters/Gun.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/level/LevelData.h"

using namespace engine;
using Clip = GameResources::Scripts::Common::Animation::Enemy;
using GameResources::Scripts::Common::Method;

namespace {

class MeleeEnemyTest : public EnemyTest {
protected:
    // The object is switched off while isMovable is written, so the activation that follows
    // already sees the chosen value. Setting it on an active enemy would come after its start-up.
    // The five physics steps run before the wake-up, and callers place the character only
    // afterwards.
    template <typename T> T* Make(const std::string& path, bool patrols = false) {
        auto tpl = LoadTemplate(path);
        SceneObject* root = world().Instantiate(*tpl);
        root->SetActive(false);
        T* made = root->GetComponent<T>();
        made->isMovable = patrols;
        root->SetActive(true);
        StepPhysics(5);
        made->SetWakeUp(true);
        return made;
    }
};

TEST_F(MeleeEnemyTest, TheSwordEnemyStrikesOneAndAHalfSecondsInThenEveryThreePointSeven) {
    SwordNormalEnemy* enemy = Make<SwordNormalEnemy>("Enemies/SwordNormal");
    MakeTarget({1.5f, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return enemy->isPlayerInAreaAttack; }, 1.0f, 0.02f));
    // Polling runs in 0.02 s steps, so this time can lag the real entry by about one step; the
    // 0.08 s tolerances below absorb that.
    const float entered = Now();
    EXPECT_TRUE(enemy->isPlayerInAreaFeel);
    EXPECT_TRUE(enemy->isPlayerInAreaDetect);
    // Blows are due about 2.0, 5.7 and 9.4 s after entering and the next at 13.1 s, so ten seconds
    // hold exactly three.
    StepGameSeconds(10.0f);
    ASSERT_EQ(hurt.size(), 3u);
    // The blow comes at the sword clip's event, half a second into it.
    EXPECT_NEAR(hurt[0].time - entered, 1.5f + 0.5f, 0.08f);
    EXPECT_NEAR(hurt[1].time - hurt[0].time, 3.7f, 0.08f);
    EXPECT_NEAR(hurt[2].time - hurt[1].time, 3.7f, 0.08f);
    for (const CharacterDamage& d : hurt) {
        EXPECT_EQ(d.amount, 10);
        EXPECT_EQ(d.cause, Method::Sword);
        EXPECT_FLOAT_EQ(d.force.x, 1.0f);
    }
    EXPECT_EQ(audio->Count(GameSound::SwordEnemyHit), 3);
}

TEST_F(MeleeEnemyTest, LeavingTheFeelAreaSwitchesTheChainOffAndResumesThePatrol) {
    // Patrolling is turned on here because the test watches moveEnemy stop while the character is
    // in the attack area and start again once it has left.
    SwordNormalEnemy* enemy = Make<SwordNormalEnemy>("Enemies/SwordNormal", true);
    PlayerController* hero = MakeTarget({1.5f, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return enemy->isPlayerInAreaAttack; }, 1.0f, 0.02f));
    EXPECT_FALSE(enemy->moveEnemy->Enabled());
    hero->GetTransform().SetPosition({-30, 0, 0});
    StepPhysics(2);
    EXPECT_FALSE(enemy->isPlayerInAreaFeel);
    EXPECT_FALSE(enemy->detectArea->Enabled());
    EXPECT_FALSE(enemy->attackArea->Enabled());
    EXPECT_TRUE(enemy->moveEnemy->Enabled());
    // The first blow would land 2 s after entering, so a strike left pending by the switch-off
    // would show up in hurt within these 4 s.
    StepGameSeconds(4.0f);
    EXPECT_TRUE(hurt.empty());
}

TEST_F(MeleeEnemyTest, TheGunSwordEnemyShootsAtRangeAndSwitchesToASilentSwordUpClose) {
    GunSwordNormalEnemy* enemy = Make<GunSwordNormalEnemy>("Enemies/GunSwordNormal");
    PlayerController* hero = MakeTarget({5, 0, 0});
    StepGameSeconds(2.0f);
    ASSERT_EQ(hurt.size(), 1u);
    EXPECT_EQ(hurt[0].cause, Method::Gun);

    hero->GetTransform().SetPosition({1.5f, 0, 0});
    StepPhysics(2);
    ASSERT_TRUE(enemy->isPlayerInAreaSwordAttack);
    // Sword blows are due 0.5 s and 4.5 s after the character comes close and the next at 8.5 s,
    // so 4.7 s ends just after the second.
    StepGameSeconds(4.7f);
    int swords = 0;
    // The list still holds the gun hit from the first half of the test, so blows are counted by
    // cause and not by size.
    for (const CharacterDamage& d : hurt)
        swords += d.cause == Method::Sword ? 1 : 0;
    EXPECT_EQ(swords, 2) << "a strike at once (its blow half a second into the clip), then one every 4 s";
    EXPECT_EQ(audio->Count(GameSound::SwordEnemyHit), 0);
    EXPECT_EQ(world().FindObjectsOfType<BulletGun>().size(), 0u) << "no more shooting up close";
}

TEST_F(MeleeEnemyTest, TheGunSwordEnemysGunStaysInTheLevelAfterItsDeath) {
    SceneObject* level = world().CreateObject("Level");
    // The level has to be registered before the enemy dies, because the dropped gun is parented to
    // it at death.
    GamePlayData::levelData = level->AddComponent<LevelData>();
    GunSwordNormalEnemy* enemy = Make<GunSwordNormalEnemy>("Enemies/GunSwordNormal");
    // The pointer is taken before the death, so the checks do not depend on the enemy still
    // holding its gun.
    Gun* gun = enemy->gun.Get();
    enemy->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 5, Method::Player);
    EXPECT_EQ(gun->GetTransform().Parent(), &level->transform) << "it goes with the level";
    EXPECT_FALSE(gun->GetComponent<RigidBody>()->IsKinematic());
    // Five seconds outlast the 3.25 s after which the plain gun enemy's dropped gun is gone, so a
    // gun that shrank in the same way would be caught here.
    StepGameSeconds(5.0f);
    EXPECT_TRUE(gun->Owner().ActiveSelf());
    EXPECT_NEAR(gun->GetTransform().LocalScale().x, 1.0f, 1e-4f) << "not shrunk";
}

// Adds a shield enemy and a character at a waiting spot that lies inside the attack area but off
// the shield, so a test decides itself when contact happens.
class ShieldTest : public MeleeEnemyTest {
protected:
    void SetUp() override {
        MeleeEnemyTest::SetUp();
        shieldHits = AddPool<FxShieldHitProvider>("FxShieldHitProvider", "Effects/FxShieldHit");
        enemy = Make<ShieldNormalEnemy>("Enemies/ShieldNormal");
        hero = MakeTarget(Waiting, 100, true);
        StepPhysics(2);
    }
    // The character steps onto the shield's face for one physics step and back to where it waits;
    // `dt` is a frame of one physics step at the current time scale.
    void Touch(float dt) {
        hero->GetTransform().SetPosition({1.05f, 0.4f, 0});
        StepFrames(1, dt);
        // The hit state is cleared by hand, so a leftover isHit from one touch cannot decide
        // whether the next one counts.
        hero->isHit = false;
        hero->GetTransform().SetPosition(Waiting);
        StepFrames(1, dt);
    }
    // Knock-backs are counted by their sound because Touch wipes isHit; the count keeps growing
    // through a test, so compare it with an earlier reading.
    int KnockBacks() const { return audio->Count(GameSound::AttackInShield); }
    static constexpr Vec3 Waiting{3, 0.4f, 0};
    ShieldNormalEnemy* enemy = nullptr;
    PlayerController* hero = nullptr;
    FxShieldHitProvider* shieldHits = nullptr;
};

TEST_F(ShieldTest, PushesTheCharacterInFrontAwayAndBlocks) {
    ASSERT_TRUE(enemy->isPlayerInAreaAttack);
    EXPECT_EQ(enemy->animController->CurrentAnim(), Clip::ShieldIdle);
    hero->GetTransform().SetPosition({1.05f, 0.4f, 0});
    StepPhysics(1);
    ASSERT_EQ(KnockBacks(), 1);
    EXPECT_TRUE(hero->isHit);
    EXPECT_GT(hero->hitForceMax.x, 0.0f) << "pushed to the right, away from the shield";
    // The pool can also hold copies that are not in use, so just the active ones count as shown
    // sparks.
    int sparks = 0;
    for (auto& copy : shieldHits->objectPool)
        sparks += copy->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(sparks, 1) << "the block shows where the character struck";
    EXPECT_EQ(enemy->animController->CurrentAnim(), Clip::BackHit);
    StepGameSeconds(0.6f);
    EXPECT_EQ(enemy->animController->CurrentAnim(), Clip::ShieldIdle);
}

TEST_F(ShieldTest, TouchesCloserThanHalfASecondOfRealTimeGiveOneKnockBack) {
    struct Case {
        float gap;
        float scale;
        int knockBacks;
    };
    // Gaps are in real seconds. At scale 0.1 a gap of 0.6 s is merely 0.06 s of game time yet
    // still gives two knock-backs, which shows the limit does not run on game time.
    for (const Case& c :
         {Case{0.3f, 1.0f, 1}, Case{0.6f, 1.0f, 2}, Case{0.6f, 0.1f, 2}, Case{0.4f, 0.1f, 1}}) {
        // One real second separates the cases, so the last touch of one case is too old to block
        // the first touch of the next.
        StepSeconds(1.0f, 0.02f);
        const int before = KnockBacks();
        timeScale->SetTimeScale(c.scale);
        // Dividing by the scale keeps a frame at 0.02 s of game time: at scale 0.1 the frame lasts
        // 0.2 s of real time.
        const float dt = 0.02f / c.scale;
        Touch(dt);
        // Two frames of the gap are already used by stepping back and by the second touch itself.
        // For 0.6 s at scale 0.1 that leaves 0.6 - 0.4 = 0.2 s, one frame; for 0.4 s it leaves
        // nothing.
        StepSeconds(c.gap - 2.0f * dt, dt);
        Touch(dt);
        timeScale->SetTimeScale(1.0f);
        EXPECT_EQ(KnockBacks() - before, c.knockBacks) << "gap " << c.gap << " at time scale " << c.scale;
    }
}

TEST_F(ShieldTest, AReleasedShieldPushesNobodyAndIsGoneAfterThreeSeconds) {
    Shield* shield = enemy->shield.Get();
    enemy->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 5, Method::Player);
    EXPECT_FALSE(shield->isActivate);
    // The character is put right on the released shield, so a missing knock-back cannot be
    // explained by distance.
    hero->GetTransform().SetPosition(shield->GetTransform().Position());
    StepPhysics(3);
    EXPECT_EQ(KnockBacks(), 0);
    StepGameSeconds(3.3f);
    EXPECT_FALSE(shield->Owner().ActiveSelf());
}

} // namespace
