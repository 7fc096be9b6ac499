/*
 * Follows a template enemy from sleeping through being hit to its death and the clean-up of its
 * body. Damage enters through the HealthController, whose event leads the enemy to play its hit
 * feedback and, at zero health or below, to die: it posts EnemyDead, turns into a ragdoll and
 * slows time. A listener on the bus counts those posts. Because a kill changes the time scale, the
 * timed tests must convert between real and game seconds.
 */
#include "EnemyFixture.h"

#include "core/actors/GraySkin.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/common/RagdollController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/level/GamePlayData.h"

#include <any>

using namespace engine;
using GameResources::Scripts::Common::Method;

namespace {

// Counts the bus's EnemyDead posts.
class DeathCounter : public Component {
public:
    int deaths = 0;
    bool endTheLevel = false;
    void OnEnemyDead(const std::any&) {
        ++deaths;
        // The flag is set while the post is still being delivered, so whatever the enemy does
        // after posting already sees the level as ended.
        if (endTheLevel) GamePlayData::isEndGame = true;
    }
};

class BaseEnemyTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        enemy = SpawnEnemy("Enemies/Normal", {0, 0, 0});
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use enemy and
        // health without checking them again.
        ASSERT_NE(enemy, nullptr);
        health = enemy->healthController.Get();
        ASSERT_NE(health, nullptr);
        counter = world().CreateObject("Counter")->AddComponent<DeathCounter>();
        bus->RegisterListener(EventID::EnemyDead, counter, &DeathCounter::OnEnemyDead);
        // Ten physics steps let the enemy settle before the recorders are emptied. Without
        // clearing them, sounds or vibrations from start-up would be counted with those of the
        // test's hit.
        StepPhysics(10);
        audio->Clear();
        haptics->Clear();
    }

    // Strikes one unit above the enemy's position through the health component, so the whole path
    // from damage to death runs. Health is 2 at the start, so 1 wounds and 2 kills.
    void Hit(int damage, Vec3 force = {1, 0, 0}) {
        health->TakeDamage(enemy->GetTransform().Position() + Vec3{0, 1, 0}, force, damage, Method::Player);
    }

    PatrolNormalEnemy* enemy = nullptr;
    HealthController* health = nullptr;
    DeathCounter* counter = nullptr;
};

TEST_F(BaseEnemyTest, TheTemplateEnemySleepsUntilWokenAndHasItsHealth) {
    EXPECT_FALSE(enemy->IsWakeUp);
    EXPECT_FALSE(enemy->attackArea->Enabled());
    EXPECT_EQ(enemy->GetCurrentHealth(), 2);
    EXPECT_EQ(enemy->Owner().Tag(), "Enemy");
    EXPECT_FALSE(log.Contains("", LogLevel::Error)) << "the template loads cleanly";

    enemy->SetWakeUp(true);
    EXPECT_TRUE(enemy->IsWakeUp);
    EXPECT_TRUE(enemy->attackArea->Enabled());
    enemy->SetWakeUp(false);
    EXPECT_FALSE(enemy->attackArea->Enabled());
}

TEST_F(BaseEnemyTest, TheCharactersDeathSwitchesTheAreasOffAndItsReviveOn) {
    // The enemy is woken first because a sleeping one has its attack area off already, and the
    // check after PlayerDied would then prove nothing.
    enemy->SetWakeUp(true);
    bus->PostEvent(EventID::PlayerDied, Method::Sword);
    EXPECT_FALSE(enemy->attackArea->Enabled());
    bus->PostEvent(EventID::PlayerRevive);
    EXPECT_TRUE(enemy->attackArea->Enabled());
}

TEST_F(BaseEnemyTest, ANonFatalHitLeavesItStandingWithTheHitSoundAndVibration) {
    Hit(1);
    EXPECT_FALSE(enemy->isDied);
    EXPECT_TRUE(enemy->Enabled());
    EXPECT_EQ(enemy->GetCurrentHealth(), 1);
    // The whole list is compared, so any further sound would fail the test too.
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{GameSound::EnemyGetHit}));
    EXPECT_EQ(haptics->Count(HapticPreset::HeavyImpact), 1);
    EXPECT_EQ(counter->deaths, 0);
}

class LethalDamage : public BaseEnemyTest, public ::testing::WithParamInterface<int> {};

// Damage of 2 lands exactly on zero and damage of 3 goes to -1. Both kill, and the health keeps
// the negative value.
TEST_P(LethalDamage, HealthAtOrBelowZeroKills) {
    Hit(GetParam());
    EXPECT_TRUE(enemy->isDied);
    EXPECT_EQ(enemy->GetCurrentHealth(), 2 - GetParam());
    EXPECT_EQ(counter->deaths, 1);
    EXPECT_EQ(audio->Count(GameSound::EnemyGetHit), 1);
    EXPECT_EQ(haptics->Count(HapticPreset::HeavyImpact), 1);
}

INSTANTIATE_TEST_SUITE_P(Damage, LethalDamage, ::testing::Values(2, 3));

TEST_F(BaseEnemyTest, DeathTurnsTheBodyIntoAGrayRagdollThrownAlongTheHit) {
    RagdollController* ragdoll = enemy->ragdollController.Get();
    // The template's seven bones, each with its body and collider.
    ASSERT_EQ(ragdoll->ragdollRigidbodies.size(), 7u);
    ASSERT_EQ(ragdoll->ragdollColliders.size(), 7u);
    // Checks the state before the hit: kinematic bones with colliders off. The later checks on the
    // same lists then show that death changed them.
    for (auto& bone : ragdoll->ragdollRigidbodies) {
        ASSERT_TRUE(bone);
        ASSERT_TRUE(bone->IsKinematic());
    }
    for (auto& bone : ragdoll->ragdollColliders) {
        ASSERT_TRUE(bone);
        ASSERT_FALSE(bone->Enabled());
    }

    Hit(2, {3, 0, 0});
    EXPECT_FALSE(enemy->Enabled());
    EXPECT_FALSE(enemy->attackArea->Enabled());
    EXPECT_TRUE(enemy->rig->IsKinematic());
    EXPECT_FALSE(enemy->collider->Enabled());
    EXPECT_FALSE(enemy->animController->Enabled());
    for (auto& bone : ragdoll->ragdollRigidbodies)
        EXPECT_FALSE(bone->IsKinematic());
    for (auto& bone : ragdoll->ragdollColliders)
        EXPECT_TRUE(bone->Enabled());
    auto* body = enemy->Owner().GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    // Pointers to the shared material are compared, so the body must use the gray material itself
    // and not a copy.
    EXPECT_EQ(body->SharedMaterial(), enemy->graySkin->grayMaterial);

    // The hit direction has length 1; each bone gets 20 x mass squared of impulse, so it leaves at
    // 20 x its mass along the hit. Under the kill's slow motion 0.3 s is a couple of physics steps.
    StepSeconds(0.3f);
    RigidBody* hips = ragdoll->ragdollRigidbodies.front().Get();
    // Only half of the launch speed is asked for, which leaves room for what the hips lose between
    // the hit and this check.
    EXPECT_GT(hips->Velocity().x, 0.5f * 20.0f * hips->Mass());
    StepSeconds(1.0f);
    EXPECT_GT(hips->Position().x, 0.5f);
}

TEST_F(BaseEnemyTest, DeathShowsTheHitEffectAboveTheHitPointInFront) {
    // Damage of 5 against a health of 2 kills at once. The effect is then expected at the hit
    // point plus {0, 0.8, -2}, which turns {1, 2, 0} into {1, 2.8, -2}.
    health->TakeDamage({1, 2, 0}, {1, 0, 0}, 5, Method::Player);
    ASSERT_FALSE(hitPool->objectPool.empty());
    SceneObject* fx = nullptr;
    for (auto& copy : hitPool->objectPool)
        if (copy && copy->ActiveSelf()) fx = copy.Get();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform.Position(), (Vec3{1, 2.8f, -2}));
}

TEST_F(BaseEnemyTest, EnemyDeadIsPostedOnceAndOnDeathRaisedOnce) {
    int onDeath = 0;
    enemy->OnDeath.Add([&] { ++onDeath; });
    Hit(2);
    // The two repeats test different guards. This hit goes through the health component, where the
    // enemy no longer listens, while the direct Death call reaches the enemy itself and must be
    // ignored because it has already died.
    Hit(1);
    enemy->Death({}, {1, 0, 0}, Method::Player);
    EXPECT_EQ(counter->deaths, 1);
    EXPECT_EQ(onDeath, 1);
    EXPECT_EQ(audio->Count(GameSound::EnemyGetHit), 1) << "the second hit finds no handler";
}

TEST_F(BaseEnemyTest, AKillSlowsTimeToATenthForOneRealSecond) {
    Hit(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    // Brings the real time to 1.3 s, past the slow second and the 0.2 s ramp that follows it, so
    // the scale is back at 1.
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(BaseEnemyTest, TheLastKillOfALevelIsSlowerStill) {
    // The level flow ends the level inside the EnemyDead post of its last enemy.
    counter->endTheLevel = true;
    Hit(2);
    // A value of 0.06 instead of 0.1 shows that the slow motion is chosen after EnemyDead has been
    // delivered.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.06f);
}

TEST_F(BaseEnemyTest, TheRagdollShrinksAwayAfterThreeSecondsOfGameTime) {
    Hit(2);
    SceneObject* bones = enemy->rootBone.Get();
    ASSERT_NE(bones, nullptr);
    // Slow motion for the first real second stretches the wait: 0.1 s of game time in it, and
    // 0.11 s in the 0.2 s ramp after it, so 3.95 s of real time are 2.96 s of game time.
    StepSeconds(3.95f);
    EXPECT_EQ(bones->transform.LocalScale(), Vec3::One());
    EXPECT_TRUE(enemy->Owner().ActiveSelf());
    // Game time runs at full speed by now, so this reaches about 3.96 s, in the middle of the
    // shrinking. The next half second takes it to about 4.46 s, when the object must be switched
    // off.
    StepSeconds(1.0f);
    EXPECT_LT(bones->transform.LocalScale().x, 1.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(enemy->Owner().ActiveSelf());
}

TEST_F(BaseEnemyTest, AnEnemyWithoutItsPartsLogsInsteadOfFailing) {
    SceneObject* bare = world().CreateObject("Bare");
    // The object stays inactive until the component is in place, as with the fixture's pools, and
    // the missing health controller is reported once it is activated.
    bare->SetActive(false);
    auto* lone = bare->AddComponent<PatrolNormalEnemy>();
    bare->SetActive(true);
    EXPECT_TRUE(log.Contains("no health controller", LogLevel::Warning));
    EXPECT_EQ(lone->GetCurrentHealth(), 0);
    // Death is called directly because no damage can reach an enemy without a health controller.
    // It must still mark the enemy dead and post EnemyDead, with a warning for each missing part.
    lone->Death({0, 1, 0}, {1, 0, 0}, Method::Player);
    EXPECT_TRUE(lone->isDied);
    EXPECT_EQ(counter->deaths, 1);
    EXPECT_TRUE(log.Contains("no ragdoll controller", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("no root bone", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("no rigid body", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("no body collider", LogLevel::Warning));
}

} // namespace
