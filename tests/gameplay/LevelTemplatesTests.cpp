/*
 * Loads the real gameplay scene and checks that its numbered levels come up complete and stay
 * quiet until something happens. The first test looks for the scene objects that levels rely on.
 * The parameterized test then loads a level, lets it settle, inspects the character and the
 * enemies while they sleep, and starts play to see them wake without dying. The last test loads
 * two levels in a row to check that the first one is removed.
 */
#include "gameplay/GamePlaySceneFixture.h"

#include "core/actors/EffectPools.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/BaseNormalEnemyController.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/level/CameraFollow.h"
#include "gameplay/level/ControllerTimeScale.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/skins/SkinController.h"

#include <string>

using namespace engine;

namespace {

TEST_F(GamePlaySceneTest, TheSceneHoldsTheServicesLevelsNeed) {
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<CameraFollow>(), nullptr);
    EXPECT_EQ(CameraFollow::Instance.Get(), camera->GetComponent<CameraFollow>());
    EXPECT_TRUE(ControllerTimeScale::Instance);
    EXPECT_TRUE(SkinController::Instance);
    EXPECT_TRUE(GameController::Instance);
    EXPECT_NE(world().Find("Background"), nullptr);
    EXPECT_TRUE(FxBloodProvider::Instance && FxBombProvider::Instance && FxHitObjectProvider::Instance &&
                FxHitProvider::Instance && FxMinusOneStar::Instance && FxMoneyProvider::Instance &&
                FxPizzaProvider::Instance && FxShieldHitProvider::Instance && FxSpiderWebProvider::Instance &&
                FxVenomHiyProvider::Instance && MoneyProvider::Instance);
    // Errors from the services' first updates would show up in these extra frames.
    StepFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// One level to load and the number of enemies it must contain. Normal and tutorial levels are
// numbered separately, so the number alone does not identify a level: level 3 has three enemies,
// tutorial 3 has two.
struct LevelCase {
    int number;
    bool tutorial;
    int enemies;
};

class LevelTemplates : public GamePlaySceneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTemplates, LoadByNumberWithTheCharacterAndEnemiesStandingInTheRoom) {
    const LevelCase& c = GetParam();
    LevelData* level = Load(c.number, c.tutorial);
    ASSERT_NE(level, nullptr);
    // The count is checked both on the level and in the shared GamePlayData, which must agree
    // after a load.
    EXPECT_EQ(level->GetTotalEnemies(), c.enemies);
    EXPECT_EQ(GamePlayData::totalEnemies, c.enemies);
    ASSERT_TRUE(level->minPos && level->maxPos);
    EXPECT_LT(level->minPos->transform.Position().y, level->maxPos->transform.Position().y);

    PlayerController* player = PlayerController::Instance.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->GetTransform().IsChildOf(level->GetTransform()))
        << "the live character belongs to the level";
    EXPECT_EQ(CameraFollow::Instance->target.Get(), &player->Owner());

    // The bodies need simulated time to come to rest before their ground contacts and fall state
    // can be judged.
    StepSeconds(1.0f);
    for (auto& entry : level->enemies) {
        // The cast gives access to the ground, animation and facing members checked below, and a
        // null result means that the level holds another kind of enemy.
        auto* enemy = dynamic_cast<BaseNormalEnemyController*>(entry.Get());
        ASSERT_NE(enemy, nullptr);
        const std::string where = enemy->GetTransform().Path();
        EXPECT_FALSE(enemy->grounds.empty()) << where << " stands on something";
        EXPECT_FALSE(enemy->animController->Fall) << where;
        EXPECT_FLOAT_EQ(enemy->GetTransform().LocalScale().x, 1.2f)
            << where << " is shown at the model scale";
        EXPECT_FALSE(enemy->attackArea->Enabled()) << where << " sleeps until play";
        // The cone looks where the body faces.
        EXPECT_EQ(enemy->attackArea->Direction().x > 0.0f, enemy->BodyDirection() == Direction::Right)
            << where;
    }

    // The sleeping state had to be checked before this call, since play wakes the enemies and
    // enables their attack areas.
    Play();
    for (auto& entry : level->enemies)
        EXPECT_TRUE(entry->IsWakeUp && entry->attackArea->Enabled());
    StepSeconds(2.0f);
    EXPECT_EQ(deaths->count, 0) << "nothing dies by itself";
    EXPECT_FALSE(player->isFall) << "the character stands on its surface";
    EXPECT_FALSE(log.Contains("", LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTemplates,
                         ::testing::Values(LevelCase{1, false, 1}, LevelCase{2, false, 2},
                                           LevelCase{3, false, 3}, LevelCase{1, true, 1},
                                           LevelCase{2, true, 2}, LevelCase{3, true, 2}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // The prefix keeps test names unique where the numbers repeat:
                             // LevelCase{2, false, 2} becomes Level2 and LevelCase{2, true, 2}
                             // becomes Tutorial2.
                             return std::string(info.param.tutorial ? "Tutorial" : "Level") +
                                    std::to_string(info.param.number);
                         });

TEST_F(GamePlaySceneTest, LoadingTheNextLevelReplacesTheLevelAndItsEnemies) {
    LevelData* first = Load(1);
    ASSERT_NE(first, nullptr);
    // The Ref is taken before the second load because it can tell afterwards that the level is
    // gone, while first would be left dangling.
    Ref<LevelData> old(first);
    LevelData* second = Load(2);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(old);
    // Level 1 has one enemy and level 2 has two, so a leftover from the first would make this
    // three.
    EXPECT_EQ(world().FindObjectsOfType<BaseEnemy>().size(), 2u);
}

} // namespace
