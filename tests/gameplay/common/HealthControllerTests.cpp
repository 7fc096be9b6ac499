/*
 * Checks how damage and healing change a HealthController's health and what its two events report.
 * The fixture records the arguments of OnTakeDamage and OnHeal calls in lists, so a test can
 * assert both the numbers passed and that no call came. Tests that don't call SetMaxHealth first
 * count on a new component starting at 100 health.
 */
#include "support/TestWorld.h"

#include "gameplay/common/HealthController.h"
#include "gameplay/level/GamePlayData.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

struct DamageCall {
    Vec3 hitPoint;
    Vec3 direction;
    int health = 0;
    std::string source;
};

class HealthControllerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        health = world().CreateObject("Body")->AddComponent<HealthController>();
        health->OnTakeDamage.Add([this](Vec3 p, Vec3 d, int h, const std::string& s) {
            damage.push_back({p, d, h, s});
        });
        health->OnHeal.Add([this](int h) { heals.push_back(h); });
    }

    HealthController* health = nullptr;
    std::vector<DamageCall> damage;
    std::vector<int> heals;
};

TEST_F(HealthControllerTest, DamageLowersHealthBelowZeroAndReportsWhatIsLeft) {
    health->TakeDamage({1, 2, 0}, {3, 0, 0}, 30, "Sword");
    EXPECT_EQ(health->CurrentHealth(), 70);
    // The health isn't clamped at zero: 70 - 100 gives -30, and the event carries the same
    // negative number.
    health->TakeDamage({0, 0, 0}, {0, 5, 0}, 100, "Axe");
    EXPECT_EQ(health->CurrentHealth(), -30);

    ASSERT_EQ(damage.size(), 2u);
    EXPECT_EQ(damage[0].hitPoint, Vec3(1, 2, 0));
    EXPECT_EQ(damage[0].health, 70);
    EXPECT_EQ(damage[0].source, "Sword");
    EXPECT_EQ(damage[1].health, -30);
    EXPECT_EQ(damage[1].source, "Axe");
}

TEST_F(HealthControllerTest, HitDirectionHasLengthOneOrIsZero) {
    struct Case {
        Vec3 force;
        Vec3 direction;
    };
    // The force is divided by its length, so {3, 4, 0} with length 5 becomes {0.6, 0.8, 0}.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0.000005f, 0, 0}, {0, 0, 0}}, // too short to have a direction
        {{0, -2, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that damage[0] is this case's call and the size check means one
        // call per hit.
        damage.clear();
        health->TakeDamage({}, c.force, 1, "Player");
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_NEAR(damage[0].direction.x, c.direction.x, 1e-6f);
        EXPECT_NEAR(damage[0].direction.y, c.direction.y, 1e-6f);
        EXPECT_NEAR(damage[0].direction.z, c.direction.z, 1e-6f);
    }
}

TEST_F(HealthControllerTest, NoDamageWhileProtectedOrAfterTheLevelHasEnded) {
    health->SetProtected(true);
    health->TakeDamage({}, {1, 0, 0}, 10, "Gun");
    EXPECT_EQ(health->CurrentHealth(), 100);

    // Protection is lifted first, so only the end-of-level flag can be what stops the second hit.
    health->SetProtected(false);
    GamePlayData::isEndGame = true;
    health->TakeDamage({}, {1, 0, 0}, 10, "Gun");
    EXPECT_EQ(health->CurrentHealth(), 100);
    EXPECT_TRUE(damage.empty());
}

TEST_F(HealthControllerTest, HealStopsAtTheMaximum) {
    // The maximum comes first, then the current health: 80 + 50 is cut to 100, while 20 + 5 stays
    // 25.
    health->SetMaxHealth(100, 80);
    health->Heal(50);
    EXPECT_EQ(health->CurrentHealth(), 100);
    health->SetMaxHealth(100, 20);
    health->Heal(5);
    EXPECT_EQ(health->CurrentHealth(), 25);
    // OnHeal reports the health after healing, not the amount asked for.
    EXPECT_EQ(heals, (std::vector<int>{100, 25}));
}

TEST_F(HealthControllerTest, SetMaxHealthCallsNothing) {
    // The health drops from 100 to 7 here, yet that doesn't count as damage.
    health->SetMaxHealth(30, 7);
    EXPECT_EQ(health->MaxHealth(), 30);
    EXPECT_EQ(health->CurrentHealth(), 7);
    EXPECT_TRUE(damage.empty());
    EXPECT_TRUE(heals.empty());
}

} // namespace
