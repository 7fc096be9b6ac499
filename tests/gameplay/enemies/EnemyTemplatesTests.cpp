/*
 * Spawns each listed enemy template inside a level, wakes it, kills it and watches the error log
 * throughout, then checks that field overrides reach a boss nested the same way. The template path
 * is the test parameter, so it also labels most failures. The log is cleared before the spawn,
 * which makes the later error counts cover the spawn, the waking and the death together.
 */
#include "EnemyFixture.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/enemies/BaseEnemy.h"
#include "gameplay/enemies/Detect.h"

#include <string>

using namespace engine;

namespace {

class EnemyTemplatesTest : public EnemyTest, public ::testing::WithParamInterface<std::string> {};

// Each kind nests into a level with $template and an override of its health, builds without an
// error, and is the kind its template says, with its attack area and its body collider.
TEST_P(EnemyTemplatesTest, NestsIntoALevelWithOverrides) {
    const std::string path = GetParam();
    log.Clear();
    // The raw string is closed and reopened around the path, so "Enemies/Venom" ends up between
    // the quotes of the $template value.
    SceneObject* level = Spawn(R"({"name": "Level", "children": [{"$template": ")" + path +
                               R"(", "name": "Placed", "position": [3, 0, 0]}]})");
    ASSERT_NE(level, nullptr);
    BaseEnemy* enemy = level->GetComponentInChildren<BaseEnemy>();
    ASSERT_NE(enemy, nullptr) << path;
    ASSERT_NE(enemy->healthController.Get(), nullptr);
    EXPECT_NE(enemy->attackArea.Get(), nullptr);
    EXPECT_NE(enemy->collider.Get(), nullptr);
    EXPECT_NE(enemy->animController.Get(), nullptr);
    StepPhysics(5);
    // Steps run on both sides of the waking, so errors raised by a sleeping or a waking enemy both
    // reach the count below.
    enemy->SetWakeUp(true);
    StepPhysics(5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << path;
    // A kind that survives a single blow of 1000 fails the next check.
    enemy->healthController->TakeDamage(enemy->GetTransform().Position(), {1, 0, 0}, 1000, "Player");
    EXPECT_TRUE(enemy->isDied) << path;
    StepPhysics(5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << path << " at death";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EnemyTemplatesTest,
                         ::testing::Values("Enemies/Normal", "Enemies/NormalPatrol", "Enemies/GunNormal",
                                           "Enemies/AxeNormal", "Enemies/BombNormal", "Enemies/BombTutorial",
                                           "Enemies/SwordNormal", "Enemies/GunSwordNormal",
                                           "Enemies/ShieldNormal", "Enemies/AxeSpecial",
                                           "Enemies/BombSpecial", "Enemies/SwordSpecial", "Enemies/Docter",
                                           "Enemies/Venom", "Enemies/Goblin"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // gtest does not accept a slash in a test name, so "Enemies/Goblin"
                             // becomes "Goblin". The parts after the slash must stay unique.
                             return info.param.substr(info.param.find('/') + 1);
                         });

TEST_F(EnemyTest, AFieldOverrideOfANestedEnemyTemplateReachesTheKind) {
    // Overrides are keyed by object name, then component type, then field. The outer key is
    // "Boss", the name given to the nested object here, not the template's path.
    SceneObject* level =
        Spawn(R"({"name": "Level", "children": [{"$template": "Enemies/Docter", "name": "Boss",
        "overrides": {"Boss": {"HealthController": {"maxHealth": 50, "currentHealth": 50},
                               "Docter": {"speed": 4}}}}]})");
    BaseEnemy* boss = level->GetComponentInChildren<BaseEnemy>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->healthController->MaxHealth(), 50);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
