/*
 * Throws axes and bombs in a simulated room and checks their flight, damage, return and disposal.
 * A test spawns a weapon from its template, throws or releases it, then steps time until a flag
 * such as isReturn or IsDeactivate is set. Handlers attached by SpawnCharacter and SpawnThrower
 * append hits to two lists, which are compared with the expected health along with the effect
 * pools and recorded sounds. A weapon touched by a travelling character turns back to its release
 * point instead of hurting that character.
 */
#include "gameplay/player/PlayerWorld.h"

#include "core/actors/Rotation.h"
#include "core/common/GameSound.h"
#include "core/common/Method.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/weapons/Axe.h"
#include "gameplay/weapons/AxeSpecial.h"
#include "gameplay/weapons/Bomb.h"
#include "gameplay/weapons/BombSpecial.h"

#include <string>
#include <vector>

using namespace engine;
using GameResources::Scripts::Common::Method;

namespace {

// One damage event. The health is what remains after the hit, not the amount taken, and it can go
// below zero: 2 health less 10 damage is recorded as -8.
struct Hit {
    int health;
    std::string cause;
};

class ThrownWeaponTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeRoom();
        MakeEffectPools();
        hitObjectPool = MakePool<FxHitObjectProvider>("Effects/FxHitObject");
        bombPool = MakePool<FxBombProvider>("Effects/FxBomb");
        MakePool<FxHitProvider>("Effects/FxHit");
        // Tests that loop over cases call TearDown and SetUp again on the same fixture object, so
        // without clearing, hits from one case would be counted in the next.
        playerHits.clear();
        enemyHits.clear();
        audio->Clear();
    }
    void SpawnCharacter(Vec3 at) {
        ASSERT_NE(SpawnPlayer(at), nullptr);
        // Attached before the two frames are stepped, so a hit during them is recorded too.
        player->healthController->OnTakeDamage.Add([this](Vec3, Vec3, int health, const std::string& cause) {
            playerHits.push_back({health, cause});
        });
        StepFrames(2);
    }
    // An enemy standing on a ledge above and to the right of the character's path; its body centre
    // is at (4, 5.5).
    BaseEnemy* SpawnThrower() {
        Block("Ledge", {4, 4, 0}, {3, 1, 4});
        auto tpl = LoadTemplate("Enemies/Normal");
        SceneObject* root = world().Instantiate(*tpl, Vec3(4, 4.5f, 0), Quat::Euler(0, -90, 0));
        BaseEnemy* enemy = root->GetComponentInChildren<BaseEnemy>();
        enemy->healthController->OnTakeDamage.Add([this](Vec3, Vec3, int health, const std::string& cause) {
            enemyHits.push_back({health, cause});
        });
        return enemy;
    }
    // W may be a base type: the loops over several kinds ask for ThrownWeapon and find out the
    // concrete kind by casting afterwards.
    template <typename W> W* SpawnWeapon(const std::string& path, Vec3 at) {
        auto tpl = LoadTemplate(path);
        SceneObject* object = world().Instantiate(*tpl, at, Quat::Identity());
        W* weapon = object->GetComponent<W>();
        // An ASSERT cannot be used here because it returns without a value. A missing component is
        // therefore reported, and the caller receives null.
        EXPECT_NE(weapon, nullptr) << path;
        return weapon;
    }
    // Shoots the rope at the right wall: the character travels right along y of about 0.5.
    void ShootRight() { Aim({60, 0}); }

    FxHitObjectProvider* hitObjectPool = nullptr;
    FxBombProvider* bombPool = nullptr;
    std::vector<Hit> playerHits;
    std::vector<Hit> enemyHits;
};

// Before Throw or Release a weapon is inert: flagged as deactivated, with its collider off.
TEST_F(ThrownWeaponTest, CreationEnlargesTheTemplateByAFifth) {
    Axe* axe = SpawnWeapon<Axe>("Weapons/Axe", {0, 3, 0});
    EXPECT_NEAR(axe->GetTransform().LocalScale().x, 1.2f, 1e-5f);
    EXPECT_TRUE(axe->IsDeactivate);
    EXPECT_FALSE(axe->collider->Enabled());
    EXPECT_EQ(axe->Owner().Tag(), "Axe");
    EXPECT_EQ(axe->Owner().Layer(), Layers::NameToLayer("Weapon"));
}

TEST_F(ThrownWeaponTest, AThrowFollowsAJumpArcTwoUnitsHighAtThrowSpeed) {
    // 8 units at 8 per second: one second, the top of the arc 2 above the line at its middle.
    Axe* axe = SpawnWeapon<Axe>("Weapons/Axe", {-4, 6, 0});
    axe->Throw({-4, 6, 0}, {4, 6, 0});
    EXPECT_FALSE(axe->IsDeactivate);
    EXPECT_TRUE(axe->trail->Enabled());
    EXPECT_TRUE(axe->collider->Enabled());
    EXPECT_FALSE(axe->rig->IsKinematic());
    EXPECT_TRUE(axe->rotation->Enabled());
    EXPECT_FLOAT_EQ(axe->rotation->eulers.x, 450.0f) << "target to the right: positive spin";
    // Creation already made the scale 1.2, so a throw that multiplied it again would give 1.44.
    const Vec3 scale = axe->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.y, 1.2f) << "set, not multiplied";

    StepSeconds(0.5f);
    // The tolerance is wider in x because the axe crosses at 8 units per second, about 0.13 in a
    // 1/60 s frame, while its height barely changes at the top of the arc.
    EXPECT_NEAR(axe->GetTransform().Position().x, 0.0f, 0.15f);
    EXPECT_NEAR(axe->GetTransform().Position().y, 8.0f, 0.05f);
    // This reaches 1.02 s, just past the landing at 1 s but before the 0.25 s shrink is over. The
    // further 0.3 s goes past its end.
    StepSeconds(0.52f);
    EXPECT_TRUE(axe->IsDeactivate) << "an axe ends where it lands";
    EXPECT_NEAR(axe->GetTransform().Position().x, 4.0f, 1e-3f);
    StepSeconds(0.3f);
    EXPECT_FALSE(axe->Owner().ActiveSelf()) << "shrunk away in 0.25 s";
}

TEST_F(ThrownWeaponTest, AThrowToTheLeftSpinsBackwardsAndMirrorsTheScale) {
    struct Case {
        const char* path;
        float spin;
        float scaleY;
    };
    // The special kinds multiply their enlarged size (1.2 x 1.2); the others set 1.2.
    const Case cases[] = {{"Weapons/Axe", -450, -1.2f},
                          {"Weapons/AxeSpecial", -450, -1.44f},
                          {"Weapons/Bomb", -360, -1.2f},
                          {"Weapons/BombSpecial", -360, -1.44f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ThrownWeapon* weapon = SpawnWeapon<ThrownWeapon>(c.path, {2, 6, 0});
        // Axe and Bomb take different arguments to Throw, so the call needs the concrete type. The
        // special kinds match their plain base here, and the static_cast holds only while the
        // table lists nothing but axes and bombs.
        if (auto* axe = dynamic_cast<Axe*>(weapon))
            axe->Throw({2, 6, 0}, {-2, 6, 0});
        else
            static_cast<Bomb*>(weapon)->Throw({2, 6, 0}, {-2, 6, 0}, false, 1.0f);
        EXPECT_FLOAT_EQ(weapon->rotation->eulers.x, c.spin);
        EXPECT_NEAR(weapon->GetTransform().LocalScale().y, c.scaleY, 1e-5f);
        // Only y is mirrored; x keeps the positive size, for example 1.44 where y is -1.44.
        EXPECT_NEAR(weapon->GetTransform().LocalScale().x, -c.scaleY, 1e-5f);
    }
}

TEST_F(ThrownWeaponTest, AnAxeThrownAtAStandingCharacterHurtsItByTenAndShrinksAway) {
    SpawnCharacter({0, 0, 0});
    Axe* axe = SpawnWeapon<Axe>("Weapons/Axe", {5, 1, 0});
    axe->Throw({5, 1, 0}, player->bodyCenter->transform.Position());
    ASSERT_TRUE(StepUntil([&] { return axe->IsDeactivate; }, 2.0f));
    ASSERT_EQ(playerHits.size(), 1u);
    // The character starts with 10 health, so one axe takes it exactly to 0. The single entry
    // above also shows that the contact is not counted twice.
    EXPECT_EQ(playerHits[0].health, 0);
    EXPECT_EQ(playerHits[0].cause, Method::Axe);
    EXPECT_EQ(hitObjectPool->objectPool.size() > 0 && hitObjectPool->objectPool[0]->ActiveSelf(), true)
        << "the hit effect plays";
    StepSeconds(0.3f);
    EXPECT_FALSE(axe->Owner().ActiveSelf());
}

TEST_F(ThrownWeaponTest, ATravellingCharacterSendsEachKindBackToHurtTheThrower) {
    struct Case {
        const char* path;
        int damageReturn; // written by the thrower for the special kinds
        // A plain kind returns with 10 damage, 2 - 10 = -8; a special one uses damageReturn
        // instead, 2 - 7 = -5 for the axe and 2 - 4 = -2 for the bomb.
        int expectedHealth;
        const std::string& cause;
    };
    // The thrower's template has 2 health.
    const Case cases[] = {{"Weapons/Axe", 0, -8, Method::Axe},
                          {"Weapons/AxeSpecial", 7, -5, Method::Axe},
                          {"Weapons/Bomb", 0, -8, Method::Bomb},
                          {"Weapons/BombSpecial", 4, -2, Method::Bomb}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The framework has already run SetUp once, so each case first takes that world down and
        // builds a fresh one. The last world is left for the framework's own TearDown.
        TearDown();
        SetUp();
        SpawnCharacter({-4, 0, 0});
        BaseEnemy* thrower = SpawnThrower();
        StepFrames(2);
        // Thrown so slowly that it hangs in the character's path.
        ThrownWeapon* weapon = SpawnWeapon<ThrownWeapon>(c.path, {3, 1.2f, 0});
        // Six units at 0.05 per second would take about 120 s, far beyond the 3 s wait, so the
        // weapon cannot land before the character arrives.
        weapon->speed = 0.05f;
        if (auto* special = dynamic_cast<AxeSpecial*>(weapon)) special->damageReturn = c.damageReturn;
        if (auto* special = dynamic_cast<BombSpecial*>(weapon)) special->damageReturn = c.damageReturn;
        // The first argument is the point a return flies to, here the thrower's body centre. It
        // does not move the weapon, which stays near its spawn point at height 1.2.
        if (auto* axe = dynamic_cast<Axe*>(weapon))
            axe->Throw({4, 5.5f, 0}, {-3, 1.2f, 0});
        else
            static_cast<Bomb*>(weapon)->Throw({4, 5.5f, 0}, {-3, 1.2f, 0}, false, 1.0f);

        ShootRight();
        ASSERT_TRUE(StepUntil([&] { return weapon->isReturn; }, 3.0f))
            << "the travelling character touches it";
        // Touching the weapon does not stop the character's own travel.
        EXPECT_TRUE(player->IsMove());
        const Vec3 expected = (Vec3(4, 5.5f, 0) - weapon->GetTransform().Position()).Normalized();
        EXPECT_NEAR(weapon->direction.x, expected.x, 1e-4f);
        EXPECT_NEAR(weapon->direction.y, expected.y, 1e-4f);
        ASSERT_TRUE(StepUntil([&] { return weapon->IsDeactivate; }, 1.0f));
        EXPECT_TRUE(playerHits.empty()) << "no damage to the character";
        ASSERT_EQ(enemyHits.size(), 1u);
        EXPECT_EQ(enemyHits[0].health, c.expectedHealth);
        EXPECT_EQ(enemyHits[0].cause, c.cause);
        EXPECT_EQ(thrower->healthController->CurrentHealth(), c.expectedHealth);
    }
}

TEST_F(ThrownWeaponTest, AReturnFliesToTheReleasePointAtFifteenUnitsPerSecond) {
    SpawnCharacter({-4, 0, 0});
    Axe* axe = SpawnWeapon<Axe>("Weapons/Axe", {3, 1.2f, 0});
    // This slows only the outward throw; the return has its own speed of 15 units per second.
    axe->speed = 0.05f;
    // 4.5 units back to an empty point: 0.3 s.
    axe->Throw({3, 5.7f, 0}, {-3, 1.2f, 0});
    ShootRight();
    ASSERT_TRUE(StepUntil([&] { return axe->isReturn; }, 3.0f, 0.005f));
    const float distance = Vec3::Distance(axe->GetTransform().Position(), {3, 5.7f, 0});
    const float start = Time::Now();
    ASSERT_TRUE(StepUntil([&] { return axe->IsDeactivate; }, 1.0f, 0.005f));
    // Steps of 0.005 s let both ends of the flight be caught closely, and the tolerance leaves
    // room for about two of them.
    EXPECT_NEAR(Time::Now() - start, distance / 15.0f, 0.011f);
    EXPECT_NEAR(axe->GetTransform().Position().y, 5.7f, 1e-3f);
}

TEST_F(ThrownWeaponTest, ATutorialThrowLiesStillUntilTheCharacterSendsItBackToExplodeAtTheThrower) {
    SpawnCharacter({-4, 0, 0});
    Bomb* bomb = SpawnWeapon<Bomb>("Weapons/BombTutorial", {0, 1.2f, 0});
    ASSERT_TRUE(bomb->isTutorial);
    bomb->Throw({4, 5.7f, 0}, {3, 1.2f, 0}, true, 1.0f);
    StepSeconds(1.0f);
    // Landing leaves a tutorial bomb live so that it can still be sent back; the plain bomb of the
    // next test is deactivated by its landing.
    EXPECT_FALSE(bomb->IsDeactivate) << "no explosion where it landed";
    EXPECT_NEAR(bomb->GetTransform().Position().x, 3.0f, 1e-3f);
    EXPECT_EQ(audio->Count(GameSound::BombExplode), 0);

    ShootRight();
    ASSERT_TRUE(StepUntil([&] { return bomb->isReturn; }, 3.0f));
    ASSERT_TRUE(StepUntil([&] { return bomb->IsDeactivate; }, 1.0f));
    // No enemy is spawned here, so arriving at the release point must be enough to set the bomb
    // off.
    EXPECT_NEAR(bomb->GetTransform().Position().x, 4.0f, 1e-3f) << "explodes at the release point";
    EXPECT_NEAR(bomb->GetTransform().Position().y, 5.7f, 1e-3f);
    EXPECT_EQ(audio->Count(GameSound::BombExplode), 1);
    EXPECT_TRUE(playerHits.empty());
}

TEST_F(ThrownWeaponTest, ABombHurtsTheCharacterNearItsLandingExceptATutorialBomb) {
    struct Case {
        const char* path;
        int expectedHealth;
    };
    const Case cases[] = {{"Weapons/Bomb", 0}, {"Weapons/BombTutorial", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TearDown();
        SetUp();
        SpawnCharacter({0, 0, 0});
        // Lands 0.8 beside the character's side, without touching it.
        Bomb* bomb = SpawnWeapon<Bomb>(c.path, {4, 1, 0});
        bomb->Throw({4, 1, 0}, {1.15f, 0.8f, 0}, false, 2.0f);
        ASSERT_TRUE(StepUntil([&] { return bomb->IsDeactivate; }, 1.0f));
        // The tutorial bomb is recorded as well: its blast raises the damage event but takes
        // nothing, leaving the health at 10, while the plain one takes 10.
        ASSERT_EQ(playerHits.size(), 1u);
        EXPECT_EQ(playerHits[0].health, c.expectedHealth);
        EXPECT_EQ(playerHits[0].cause, Method::Bomb);
        EXPECT_EQ(audio->Count(GameSound::BombExplode), 1);
        EXPECT_TRUE(bombPool->objectPool.size() > 0 && bombPool->objectPool[0]->ActiveSelf());
    }
}

TEST_F(ThrownWeaponTest, ASpecialWeaponsDamageRadiusGrowsWithItsSize) {
    struct Case {
        float scaleX;
        bool hurts;
    };
    // The character's side is 1.5 from the weapon; the authored radius is 1.
    const Case cases[] = {{1.0f, false}, {2.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleX);
        TearDown();
        SetUp();
        SpawnCharacter({0, 0, 0});
        AxeSpecial* axe = SpawnWeapon<AxeSpecial>("Weapons/AxeSpecial", {1.85f, 0.8f, 0});
        axe->damage = 3;
        // Replaces the 1.2 enlargement from creation, so the radius is exactly 1 or 2 and falls on
        // either side of the 1.5 gap.
        axe->GetTransform().SetLocalScale({c.scaleX, c.scaleX, c.scaleX});
        // Called directly, without a throw, so that only the radius decides whether the character
        // is hit.
        axe->Explosion(axe->GetTransform().Position());
        ASSERT_EQ(playerHits.size(), c.hurts ? 1u : 0u);
        if (c.hurts) {
            // The damage of 3 set above, taken from 10 health.
            EXPECT_EQ(playerHits[0].health, 7);
        }
    }
}

TEST_F(ThrownWeaponTest, AReleasedWeaponFallsAsDebrisAndIsHiddenAfterThreeAndAQuarterSeconds) {
    SpawnCharacter({-4, 0, 0});
    Axe* axe = SpawnWeapon<Axe>("Weapons/Axe", {2, 3, 0});
    axe->Release({1, 0, 0});
    // Release moves the weapon from the Weapon layer to Piece and, unlike Throw, leaves its path
    // to gravity.
    EXPECT_EQ(axe->Owner().Layer(), Layers::NameToLayer("Piece"));
    EXPECT_TRUE(axe->collider->Enabled());
    EXPECT_TRUE(axe->rig->UseGravity());
    StepSeconds(0.5f, 0.02f);
    EXPECT_LT(axe->GetTransform().Position().y, 2.0f) << "it falls";
    EXPECT_GT(axe->GetTransform().Position().x, 2.5f) << "pushed along the release direction";
    // The total is now 2.9 s, still short of the 3.25 s limit; the next 0.4 s brings it to 3.3 s,
    // just past it.
    StepSeconds(2.4f, 0.02f);
    EXPECT_TRUE(axe->Owner().ActiveSelf());
    StepSeconds(0.4f, 0.02f);
    EXPECT_FALSE(axe->Owner().ActiveSelf());
    EXPECT_TRUE(playerHits.empty()) << "debris hurts nobody";
}

} // namespace
