/*
 * Checks how axe and bomb throwers time their throws, grow a new weapon, drop the held one at
 * death and hide in a crate. The enemy's weapon pointer is the main signal: it turns null when the
 * weapon leaves the hand and is set again after the rearm wait. ThrowTimes watches that pointer
 * while stepping, and tests then step further to moments just before or after an expected event.
 * Two variants are covered as well: a tutorial bomber with a fixed target, and an axe thrower that
 * peeks out of a crate.
 */
#include "../EnemyFixture.h"

#include "core/common/Animation.h"
#include "core/common/Method.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/shooters/AxeNormalEnemy.h"
#include "gameplay/enemies/shooters/BombNormalEnemy.h"
#include "gameplay/weapons/Axe.h"
#include "gameplay/weapons/Bomb.h"

#include <vector>

using namespace engine;
using Clip = GameResources::Scripts::Common::Animation::Enemy;
using GameResources::Scripts::Common::Method;

namespace {

class ThrowingNormalEnemyTest : public EnemyTest {
protected:
    template <typename T> T* Make(const std::string& path, bool awake = true) {
        T* made = SpawnKind<T>(path, {0, 0, 0});
        StepPhysics(5);
        if (awake) made->SetWakeUp(true);
        return made;
    }
    // Steps `seconds` and notes the times at which the weapon left the hand.
    std::vector<float> ThrowTimes(ThrowingNormalEnemy* enemy, float seconds) {
        std::vector<float> times;
        const float end = Now() + seconds;
        // Starting from the present state keeps a call made during the rearm wait from reporting a
        // throw that happened earlier.
        bool held = enemy->weapon.Get() != nullptr;
        while (Now() < end) {
            StepFrames(1, 0.02f);
            const bool now = enemy->weapon.Get() != nullptr;
            // A throw is the change from held to empty, noted at the end of a 0.02 s step. A
            // weapon replaced within a single step would go unseen, but the rearm wait is far
            // longer than that.
            if (held && !now) times.push_back(Now());
            held = now;
        }
        return times;
    }
    // Counts the weapons attached under the hand, since the weapon pointer can name just one and
    // would hide a second.
    int WeaponsInHand(ThrowingNormalEnemy* enemy) {
        return static_cast<int>(enemy->parentWeapon->GetComponentsInChildren<ThrownWeapon>().size());
    }
};

TEST_F(ThrowingNormalEnemyTest, TheAxeThrowerThrowsOneSecondAfterTheCharacterEntersThenEveryFiveSeconds) {
    AxeNormalEnemy* enemy = Make<AxeNormalEnemy>("Enemies/AxeNormal");
    MakeTarget({5, 0, 0});
    const float entered = Now();
    // Throws are due 1.45, 6.45 and 11.45 s after entering and the next at 16.45 s, so twelve
    // seconds hold exactly three.
    const std::vector<float> throws = ThrowTimes(enemy, 12.0f);
    ASSERT_EQ(throws.size(), 3u);
    // The throw clip starts 1 s after entering; the axe leaves at its event, 0.45 s in.
    EXPECT_NEAR(throws[0] - entered, 1.45f, 0.06f);
    EXPECT_NEAR(throws[1] - throws[0], 5.0f, 0.05f);
    EXPECT_NEAR(throws[2] - throws[1], 5.0f, 0.05f);
}

TEST_F(ThrowingNormalEnemyTest, ANewWeaponGrowsInTheHandOneAndAHalfSecondsAfterAThrow) {
    AxeNormalEnemy* enemy = Make<AxeNormalEnemy>("Enemies/AxeNormal");
    MakeTarget({5, 0, 0});
    ASSERT_EQ(ThrowTimes(enemy, 1.5f).size(), 1u);
    // The throw came at about 1.45 s of the 1.5 s stepped, so this reading is some 1.45 s after it
    // and the next some 1.6 s after, on either side of the 1.5 s wait.
    StepGameSeconds(1.4f);
    EXPECT_EQ(enemy->weapon.Get(), nullptr);
    StepGameSeconds(0.15f);
    ASSERT_NE(enemy->weapon.Get(), nullptr);
    EXPECT_EQ(enemy->weapon->GetTransform().Parent(), &enemy->parentWeapon->transform);
    StepGameSeconds(0.6f);
    EXPECT_NEAR(enemy->weapon->GetTransform().LocalScale().x, 1.0f, 1e-3f) << "grown to full size";
}

TEST_F(ThrowingNormalEnemyTest, TwoBlowsCloseTogetherThrowOnceButGrowTwoWeapons) {
    AxeNormalEnemy* enemy = Make<AxeNormalEnemy>("Enemies/AxeNormal");
    MakeTarget({5, 0, 0});
    StepPhysics(2);
    ASSERT_TRUE(enemy->isPlayerInAreaAttack);
    // TakeDamage is the blow that lets the weapon go. Calling it directly gives two blows at
    // chosen times, well before the enemy's own first throw at 1.45 s.
    enemy->TakeDamage();
    EXPECT_EQ(enemy->weapon.Get(), nullptr);
    StepGameSeconds(0.5f);
    enemy->TakeDamage();
    EXPECT_EQ(WeaponsInHand(enemy), 0) << "the second blow had nothing to throw";
    // The rearm waits end 1.5 s and 0.5 + 1.5 = 2.0 s after the first blow, and this reading is at
    // 2.1 s. A blow with an empty hand still starts a wait of its own, hence two weapons.
    StepGameSeconds(1.6f);
    EXPECT_EQ(WeaponsInHand(enemy), 2);
}

TEST_F(ThrowingNormalEnemyTest, LeavingDuringTheThrowClipThrowsNothing) {
    AxeNormalEnemy* enemy = Make<AxeNormalEnemy>("Enemies/AxeNormal");
    PlayerController* hero = MakeTarget({5, 0, 0});
    // The throw clip runs from 1.0 s and its event comes at 1.45 s, so the character leaves in
    // between.
    StepGameSeconds(1.1f);
    ASSERT_EQ(enemy->animController->CurrentAnim(), Clip::Throw);
    hero->GetTransform().SetPosition({-20, 0, 0});
    StepGameSeconds(1.0f);
    EXPECT_FALSE(enemy->isPlayerInAreaAttack);
    EXPECT_NE(enemy->weapon.Get(), nullptr) << "the event that still came threw nothing";
}

TEST_F(ThrowingNormalEnemyTest, KilledDuringTheRearmWaitItGrowsNoWeapon) {
    AxeNormalEnemy* enemy = Make<AxeNormalEnemy>("Enemies/AxeNormal");
    MakeTarget({5, 0, 0});
    ASSERT_EQ(ThrowTimes(enemy, 1.6f).size(), 1u);
    enemy->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 5, Method::Player);
    ASSERT_TRUE(enemy->isDied);
    // The throw was at about 1.45 s and the new weapon was due near 2.95 s; stepping to 3.6 s
    // passes that moment.
    StepGameSeconds(2.0f);
    EXPECT_EQ(WeaponsInHand(enemy), 0);
}

TEST_F(ThrowingNormalEnemyTest, AtDeathTheHeldWeaponFallsOff) {
    BombNormalEnemy* enemy = Make<BombNormalEnemy>("Enemies/BombNormal");
    // The weapon is remembered before the kill, because the checks follow it after it has left the
    // hand.
    ThrownWeapon* held = enemy->weapon.Get();
    ASSERT_NE(held, nullptr);
    enemy->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 5, Method::Player);
    EXPECT_TRUE(held->IsDeactivate);
    EXPECT_EQ(held->Owner().Layer(), Layers::NameToLayer("Piece"));
    EXPECT_NE(held->GetTransform().Parent(), &enemy->parentWeapon->transform);
}

TEST_F(ThrowingNormalEnemyTest, TheTutorialBomberThrowsOnceSlowlyAtItsTargetAndNeverAgain) {
    BombNormalEnemy* enemy = Make<BombNormalEnemy>("Enemies/BombTutorial");
    MakeTarget({7, 0, 0});
    const float entered = Now();
    // Taken before the throw, since the enemy's weapon pointer goes null when the bomb leaves and
    // later names a new one.
    ThrownWeapon* first = enemy->weapon.Get();
    const std::vector<float> throws = ThrowTimes(enemy, 0.6f);
    ASSERT_EQ(throws.size(), 1u);
    EXPECT_NEAR(throws[0] - entered, 0.45f + 0.04f, 0.06f) << "no first-second wait";
    // From the hand to the fixed target at x = 4 is about 3.85 units: 1.6 s at 0.3 x 8 units/s.
    StepGameSeconds(0.9f);
    // About 1 s after the throw, at 2.4 units/s, the bomb has covered some 2.4 of 3.85 units. At
    // the full 8 units/s it would have arrived after half a second.
    EXPECT_LT(first->GetTransform().Position().x, 3.5f) << "still on its slow way";
    StepGameSeconds(0.75f);
    EXPECT_NEAR(first->GetTransform().Position().x, enemy->targetBomb->transform.Position().x, 0.5f)
        << "it comes down at the fixed target, not at the character";
    // Fifteen seconds would leave room for about three throws at the usual five-second interval.
    EXPECT_EQ(ThrowTimes(enemy, 15.0f).size(), 0u);
    EXPECT_NE(enemy->weapon.Get(), nullptr) << "re-armed, but it never throws again";
}

TEST_F(ThrowingNormalEnemyTest, AnAxeThrowerInACrateThatIsNotAwakePeeksWithoutItsAttackArea) {
    auto tpl = LoadTemplate("Enemies/AxeNormal");
    SceneObject* root = world().Instantiate(*tpl);
    // The crate flag is set while the object is off, so the activation below already starts the
    // enemy as hidden.
    root->SetActive(false);
    AxeNormalEnemy* enemy = root->GetComponent<AxeNormalEnemy>();
    enemy->isInWoodenCrate = true;
    root->SetActive(true);
    EXPECT_FALSE(enemy->collider->Enabled()) << "hidden in the crate";
    // The states are sampled 1.1, 3.1 and 8.1 s after activation: up, down and up again. The two
    // upright samples differ in the wake-up between them, and that is what decides whether the
    // attack area is on.
    StepGameSeconds(1.1f);
    EXPECT_EQ(enemy->animController->CurrentAnim(), Clip::StandUp);
    EXPECT_FALSE(enemy->attackArea->Enabled());

    enemy->SetWakeUp(true);
    StepGameSeconds(2.0f);
    EXPECT_EQ(enemy->animController->CurrentAnim(), Clip::SitDown);
    EXPECT_FALSE(enemy->attackArea->Enabled()) << "off while hidden";
    StepGameSeconds(5.0f);
    EXPECT_EQ(enemy->animController->CurrentAnim(), Clip::StandUp);
    EXPECT_TRUE(enemy->attackArea->Enabled()) << "on while an awake enemy peeks";

    enemy->BreakWoodenCrate();
    // The collider is back directly after the call, with no step in between.
    EXPECT_TRUE(enemy->collider->Enabled());
    StepGameSeconds(8.0f);
    EXPECT_TRUE(enemy->attackArea->Enabled()) << "no more hiding";
}

} // namespace
