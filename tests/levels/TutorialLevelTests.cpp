// The tutorial levels show what their overlay says: a hand hint that swipes from the character
// towards the first shot, and in the last one the tutorial bomber's single slow throw, which lands at
// its target beside the character and lies there without hurting it.

#include "gameplay/GamePlaySceneFixture.h"

#include "core/utils/HandTutorial.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "gameplay/enemies/shooters/BombNormalEnemy.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/weapons/ThrownWeapon.h"

#include <cmath>

using namespace engine;

namespace {

class TutorialLevel : public GamePlaySceneTest {};

TEST_F(TutorialLevel, EachShowsAHandThatSwipesFromTheCharacterTowardsItsFirstTarget) {
    struct Case {
        int number;
        Vec3 towards; // where the swipe points, from the hint's start
    };
    const Case cases[] = {
        {1, {1, 0, 0}},
        {2, {1, 0, 0}},
        {3, {1, -0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        LevelData* level = Load(c.number, true);
        ASSERT_NE(level, nullptr);
        HandTutorial* hint = level->Owner().GetComponentInChildren<HandTutorial>();
        ASSERT_NE(hint, nullptr) << "a hand hint in the level";
        ASSERT_TRUE(hint->handSprite);
        EXPECT_NE(hint->handSprite->sprite, nullptr) << "its picture";
        EXPECT_FALSE(hint->handSprite->Enabled()) << "hidden before play";
        const Vec3 character = PlayerController::Instance->GetTransform().Position();
        const Vec3 fromCharacter = hint->posStart - character;
        EXPECT_LT(std::hypot(fromCharacter.x, fromCharacter.y), 2.0f) << "the swipe starts at the character";
        const Vec3 swipe = (hint->posEnd - hint->posStart).Normalized();
        EXPECT_GT(Vec3::Dot(swipe, c.towards.Normalized()), 0.95f) << swipe;
    }
}

TEST_F(TutorialLevel, TheBombOfTheLastOneLandsBesideTheCharacterAndLiesThereHarmless) {
    LevelData* level = Load(3, true);
    ASSERT_NE(level, nullptr);
    BombNormalEnemy* bomber = level->Owner().GetComponentInChildren<BombNormalEnemy>();
    ASSERT_NE(bomber, nullptr);
    EXPECT_TRUE(bomber->isTutorial);
    ASSERT_TRUE(bomber->weapon && bomber->targetBomb);
    Ref<ThrownWeapon> bomb = bomber->weapon;
    PlayerController* player = PlayerController::Instance.Get();
    const Vec3 start = player->GetTransform().Position();
    const Vec3 target = bomber->targetBomb->transform.Position();
    EXPECT_LT(std::abs(target.x - start.x), 2.5f) << "the bomb is meant to land by the character";

    Play();
    StepSeconds(6.0f);
    ASSERT_TRUE(bomb) << "the bomb lies where it landed, it does not explode";
    EXPECT_TRUE(bomb->Owner().ActiveInHierarchy());
    EXPECT_FALSE(bomb->isReturn);
    // It lies by its target (a loose body, it may roll a little).
    const Vec3 lying = bomb->GetTransform().Position();
    EXPECT_LT(std::abs(lying.x - target.x), 1.0f) << lying;
    EXPECT_EQ(player->GetCurrentHealth(), 10) << "it never hurts the character";
    EXPECT_FALSE(player->IsDeath());
    EXPECT_EQ(GamePlayData::countEnemyDied, 0);
}

} // namespace
