/*
 * Covers what a hit does to the character: the knock-back, the fall after it, the loss of health
 * or stars, and death into the ragdoll. Hits come in by two ways, through the health component
 * with Damage, or straight at the character with GetHit where only its reaction matters. A
 * knock-back protects the health while it lasts, so a test that needs a second effective hit first
 * steps past its end. Recorders for sound, haptics and bus posts show the side effects.
 */
#include "gameplay/player/PlayerWorld.h"

#include "core/common/Animation.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "core/data/GameData.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/system/HapticPreset.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/common/RagdollController.h"
#include "gameplay/player/AnimPlayerController.h"
#include "gameplay/player/GrappleRope.h"
#include "gameplay/player/GrapplingGun.h"
#include "gameplay/player/InputPlayer.h"

#include <cmath>

using namespace engine;
using GameResources::Scripts::Common::Animation;
using GameResources::Scripts::Common::Method;

namespace {

class PlayerHitTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeRoom();
        MakeEffectPools();
    }
    // The maximum is always 10 and only the current health varies, so a test can start one point
    // from death. The sound and haptic recorders are cleared last, which leaves them with nothing
    // but what the test itself causes.
    void Spawn(Vec3 at, int health = 10) {
        ASSERT_NE(SpawnPlayer(at), nullptr);
        health_ = player->healthController.Get();
        health_->SetMaxHealth(10, health);
        StepFrames(2);
        audio->Clear();
        haptics->Clear();
    }
    // Takes the path of a real hit: the health component subtracts the amount and then lets the
    // character react. The hit point is one unit above the character's position.
    void Damage(int amount, Vec3 force = {1, 0, 0}, const std::string& cause = Method::Sword) {
        health_->TakeDamage(player->GetTransform().Position() + Vec3(0, 1, 0), force, amount, cause);
    }
    // Steps of 0.02 s make 50 steps one second, so the step counts below read as times.
    void StepPhysics(int steps) { StepFrames(steps, 0.02f); }

    HealthController* health_ = nullptr;
};

TEST_F(PlayerHitTest, AKnockBackDriftsAlongTheForceForTwoSecondsThenTheCharacterFalls) {
    Spawn({0, 4, 0});
    player->GetHit({0, 4, 0}, {1, 0, 0}, Method::Shield);
    EXPECT_TRUE(player->isHit);
    EXPECT_TRUE(player->isFall);
    EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::None);
    EXPECT_TRUE(health_->isProtected);
    EXPECT_FALSE(player->animationController->Enabled()) << "the pose freezes";
    EXPECT_EQ(player->animationController->CurrentAnim(), Animation::Player::GetHit);

    // Fifty steps are 1 s, halfway through. The next 51 bring the total to 2.02 s, just over the
    // limit, so that rounding in the summed time cannot leave the knock-back one step short.
    StepPhysics(50);
    EXPECT_TRUE(player->isHit);
    EXPECT_NEAR(player->GetTransform().Position().y, 4.0f, 1e-4f) << "no fall during the knock-back";
    StepPhysics(51);
    EXPECT_FALSE(player->isHit);
    EXPECT_FALSE(health_->isProtected);
    EXPECT_TRUE(player->animationController->Enabled());
    // One unit in two seconds means that the average speed is half the length of the force.
    EXPECT_NEAR(player->GetTransform().Position().x, 1.0f, 0.03f);

    const float y = player->GetTransform().Position().y;
    StepPhysics(25);
    // The fall runs at a steady 2 per second without gathering speed: 25 steps are 0.5 s and one
    // unit.
    EXPECT_NEAR(player->GetTransform().Position().y, y - 25 * 2 * 0.02f, 1e-3f);
    ASSERT_TRUE(StepUntil([this] { return !player->isFall; }, 3.0f));
    EXPECT_EQ(player->currentPlaneDirection, PlaneDirection::Up);
    EXPECT_EQ(player->animationController->CurrentAnim(), Animation::Player::GroundIdle);
    EXPECT_NEAR(player->GetTransform().Position().y, 0.0f, 0.1f);
}

TEST_F(PlayerHitTest, AFallWithoutForceEndsItsKnockBackAfterOneSecond) {
    Spawn({0, 3, 0});
    player->Fall();
    // The end is bracketed from both sides: 49 steps are 0.98 s, still in the knock-back, and 51
    // are 1.02 s, past it.
    StepPhysics(49);
    EXPECT_TRUE(player->isHit);
    StepPhysics(2);
    EXPECT_FALSE(player->isHit);
    EXPECT_TRUE(player->isFall);
    EXPECT_NEAR(player->GetTransform().Position().x, 0.0f, 1e-4f);
}

TEST_F(PlayerHitTest, DamageDuringTheKnockBackIsIgnored) {
    Spawn({0, 0, 0});
    Damage(3);
    EXPECT_EQ(player->GetCurrentHealth(), 7);
    Damage(3);
    EXPECT_EQ(player->GetCurrentHealth(), 7);
    // After 2.02 s the protection is gone, so the third hit counts again, 7 - 3 = 4; the second
    // one left no trace.
    StepPhysics(101);
    Damage(3);
    EXPECT_EQ(player->GetCurrentHealth(), 4);
}

TEST_F(PlayerHitTest, AHitOnTheCeilingDropsTheCharacterFirst) {
    Spawn({0, 8, 0});
    // The plane is set by hand because the character was spawned here and did not travel. Down
    // stands for hanging from a ceiling, and only then is the drop of 0.75 expected.
    player->SetCurrentPlaneDirection(PlaneDirection::Down);
    player->GetHit({0, 8, 0}, {0, 0, 0}, Method::Axe);
    EXPECT_NEAR(player->GetTransform().Position().y, 8.0f - 0.75f, 1e-4f);
}

TEST_F(PlayerHitTest, AHitEndsATravelAndAnAimInProgress) {
    Spawn({0, 0, 0});
    Aim({0, 60});
    // The hit has to land during the travel, so the test waits for the move to begin and not just
    // for the shot.
    ASSERT_TRUE(StepUntil([this] { return player->isMove; }, 2.0f));
    player->GetHit({}, {-1, 0, 0}, Method::Gun);
    EXPECT_FALSE(player->isMove);
    EXPECT_FALSE(player->grapplingGun->grappleRope->Enabled());

    // Knocked back, the character ignores a new aim.
    Press({270, 480});
    EXPECT_FALSE(player->isAim);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    Release({270, 480});
    // The limit covers the rest of a two-second knock-back and a fall from near the ceiling: 10
    // units at 2 per second take 5 s, 7 s together.
    ASSERT_TRUE(StepUntil([this] { return !player->isFall; }, 8.0f));

    // A hit while aiming ends the slow motion and hides the arrow.
    Press({270, 480});
    ASSERT_TRUE(player->isAim);
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    player->GetHit({}, {1, 0, 0}, Method::Gun);
    EXPECT_FALSE(player->isAim);
    EXPECT_FALSE(player->directionArrow->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // This release is a drag to the right and would normally shoot. The single post expected below
    // comes from the first aim of the test.
    Release({300, 480});
    StepPhysics(3);
    EXPECT_FALSE(player->requestShoot);
    EXPECT_EQ(bus->posts, std::vector<std::string>{"PlayerShoot"})
        << "the release of an aim ended by a hit shoots nothing";
}

TEST_F(PlayerHitTest, DamageSavesTheHealthKnocksBackAndSoundsAHit) {
    Spawn({0, 0, 0});
    Damage(3, {-2, 0, 0});
    // The loss is also written to GameData, not just kept in the component.
    EXPECT_EQ(GameData::CurrentHealth(), 7);
    EXPECT_TRUE(player->isHit);
    // The incoming force was 2 long; only its direction reaches the character, so a stronger force
    // does not throw it further.
    EXPECT_EQ(player->hitForceMax, Vec3(-1, 0, 0)) << "the health component hands over a unit direction";
    EXPECT_EQ(audio->Count(GameSound::PlayerGetHit), 1);
    EXPECT_EQ(haptics->Count(HapticPreset::HeavyImpact), 1);
    EXPECT_FALSE(player->IsDeath());
    EXPECT_TRUE(bus->posts.empty());
}

TEST_F(PlayerHitTest, TheLastPointOfHealthKillsTheCharacterIntoItsRagdoll) {
    Spawn({0, 4, 0}, 1);
    Damage(1, {0, 1, 0}, Method::Bomb);
    EXPECT_TRUE(player->IsDeath());
    // The character and its animation controller are switched off together, since a running
    // animation would go on posing the bones that the ragdoll now moves.
    EXPECT_FALSE(player->Enabled());
    EXPECT_FALSE(player->animationController->Enabled());
    EXPECT_EQ(GameData::CurrentHealth(), 0);
    EXPECT_EQ(bus->posts, std::vector<std::string>{"PlayerDied"});
    EXPECT_EQ(bus->deathCauses, std::vector<std::string>{Method::Bomb});
    EXPECT_EQ(audio->Count(GameSound::PlayerGetHit), 1);

    // The blood splash sits on the body centre, turned along the hit.
    bool blood = false;
    for (const Ref<SceneObject>& copy : bloodPool->objectPool) {
        // The pool also holds copies that wait for use, and entries may be empty; only an active
        // copy is a splash on show. The flag checked after the loop is needed because a loop that
        // finds none would pass.
        if (!copy || !copy->ActiveSelf()) continue;
        blood = true;
        EXPECT_LT(Vec3::Distance(copy->transform.Position(), player->bodyCenter->transform.Position()),
                  1e-4f);
        // The hit pointed straight up, (0, 1), which is 90 degrees from the x axis.
        EXPECT_NEAR(copy->transform.EulerAngles().z, 90.0f, 1e-3f);
    }
    EXPECT_TRUE(blood);

    for (const Ref<RigidBody>& bone : player->ragdollController->ragdollRigidbodies) {
        ASSERT_TRUE(bone);
        // A kinematic body ignores gravity, so a bone left that way would hold the ragdoll in the
        // air.
        EXPECT_FALSE(bone->IsKinematic());
    }
    SceneObject& hips = player->ragdollController->ragdollRigidbodies[0]->Owner();
    const float before = hips.transform.Position().y;
    // Thirty steps are 0.6 s, in which a free fall at 9.81 covers about 1.8 units; asking for more
    // than 1 leaves room for the pull of the joints.
    StepPhysics(30);
    EXPECT_LT(hips.transform.Position().y, before - 1.0f) << "the ragdoll falls";

    // A dead character no longer aims.
    Press({270, 480});
    EXPECT_FALSE(player->isAim);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PlayerHitTest, DeathWhileAimingEndsTheSlowMotion) {
    Spawn({0, 0, 0}, 1);
    Press({270, 480});
    ASSERT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    // Five points on a health of 1 overshoot zero and still have to count as death. The time scale
    // is global, so a death that left the aim open would keep the whole game at a tenth of its
    // speed.
    Damage(5);
    EXPECT_TRUE(player->IsDeath());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(player->directionArrow->ActiveSelf());
}

TEST_F(PlayerHitTest, InTheSpecialModeAHitCostsAStarAndTheLastStarKills) {
    GamePlayData::isSpecialMode = true;
    // Two stars allow one hit to be survived: the first leaves 1, the second leaves 0 and kills.
    GamePlayData::starsClaimed = 2;
    Spawn({0, 0, 0});
    player->GetHit({}, {1, 0, 0}, Method::Shield);
    EXPECT_EQ(GamePlayData::starsClaimed, 1);
    EXPECT_FALSE(player->IsDeath());
    // The lost star appears one unit above the body centre and two units towards negative z.
    const Vec3 star = player->bodyCenter->transform.Position() + Vec3(0, 1, -2);
    int shown = 0;
    for (const Ref<SceneObject>& copy : starPool->objectPool)
        if (copy && copy->ActiveSelf()) {
            ++shown;
            EXPECT_LT(Vec3::Distance(copy->transform.Position(), star), 1e-4f);
        }
    EXPECT_EQ(shown, 1);

    // The second hit has to meet a character whose knock-back has ended, so the test waits 2.02 s.
    StepPhysics(101);
    player->GetHit({}, {1, 0, 0}, Method::Shield);
    EXPECT_EQ(GamePlayData::starsClaimed, 0);
    EXPECT_TRUE(player->IsDeath()) << "the last star takes the whole health";
    EXPECT_LE(player->GetCurrentHealth(), 0);
    EXPECT_EQ(bus->deathCauses, std::vector<std::string>{Method::Shield});
}

TEST_F(PlayerHitTest, SetMaxHealthPostsTheNewPointsAndTheSpecialModeShowsThem) {
    Spawn({0, 0, 0});
    player->SetMaxHealth(30, 12);
    EXPECT_EQ(player->GetMaxHealth(), 30);
    EXPECT_EQ(player->GetCurrentHealth(), 12);
    // The post carries the current points, 12, and not the maximum of 30.
    EXPECT_EQ(bus->points, std::vector<int>{12});

    // Emptied so that the check below sees only what the special mode posts.
    bus->points.clear();
    player->SetModeSpecialWithHealth(8);
    EXPECT_TRUE(player->isModeSpecial);
    EXPECT_EQ(player->GetMaxHealth(), 8);
    EXPECT_EQ(player->GetCurrentHealth(), 8);
    EXPECT_TRUE(bus->points.empty()) << "the special mode's set-up posts nothing";
}

} // namespace
