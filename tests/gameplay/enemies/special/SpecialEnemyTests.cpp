/*
 * Checks the special enemies, whose fights are decided by comparing the character's points with
 * their own. SetUp switches on the shared play and special-mode flags, and tests that need another
 * state change them before making their enemy. A character is then placed or sent along its rope,
 * and the tests read health, the hurt list, the time scale, the label or the weapon in hand. In
 * the cases shown equal or higher points win, and the winner gains the loser's points. Tests that
 * loop over cases destroy both sides and step a frame before the next one.
 */
#include "../EnemyFixture.h"

#include "core/common/Animation.h"
#include "core/common/Method.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/MoveEnemy.h"
#include "gameplay/enemies/special/AxeEnemySpecial.h"
#include "gameplay/enemies/special/BombEnemySpecial.h"
#include "gameplay/enemies/special/EnemyPoint.h"
#include "gameplay/enemies/special/SwordEnemySpecial.h"
#include "gameplay/level/GamePlayData.h"
#include "gameplay/player/ShootData.h"
#include "gameplay/weapons/AxeSpecial.h"
#include "gameplay/weapons/BombSpecial.h"

#include <vector>

using namespace engine;
using Clip = GameResources::Scripts::Common::Animation::Enemy;
using GameResources::Scripts::Common::Method;

namespace {

class SpecialEnemyTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        AddPool<FxBombProvider>("FxBombProvider", "Effects/FxBomb");
        // These flags live outside the fixture and outlast a test, so they are set again for each
        // one.
        GamePlayData::isSpecialMode = true;
        GamePlayData::isPlay = true;
    }
    template <typename T> T* Make(const std::string& path, Vec3 at = {0, 0, 0}) {
        T* made = SpawnKind<T>(path, at);
        StepPhysics(5);
        made->SetWakeUp(true);
        return made;
    }
    // A character with `points` standing at `at`, its controller told of its damage.
    PlayerController* Character(Vec3 at, int points) { return MakeTarget(at, points, true); }
    // Sends the character along its rope from `from` through the enemy to 10 units beyond.
    void TravelThrough(PlayerController* hero, Vec3 from) {
        SceneObject* stop = world().CreateObject("Stop");
        stop->transform.SetPosition(from + Vec3{10, 0.6f, 0});
        hero->GetTransform().SetPosition(from);
        hero->shootData = std::make_shared<ShootData>();
        // The direction has to agree with the stop placed above: both use the offset (10, 0.6), so
        // the character heads for the object it is told to reach.
        hero->shootData->direction = Vec3{10, 0.6f, 0} * 3.0f;
        hero->moveTarget = stop;
        hero->isMove = true;
        StepSeconds(0.4f, 0.02f);
    }
    // Follows two references without a check, so the point and its text must both exist.
    static const Text& Label(EnemyPoint* point) { return *point->point.Get(); }
};

TEST_F(SpecialEnemyTest, ATouchByACharacterWithAtLeastTheEnemysPointsKillsItAndTakesItsPoints) {
    struct Case {
        int character;
        bool kills;
    };
    // 12 against 12 is the boundary: equal points are enough to kill, one point fewer is not.
    for (const Case& c : {Case{12, true}, Case{11, false}}) {
        SwordEnemySpecial* enemy = Make<SwordEnemySpecial>("Enemies/SwordSpecial");
        // The character first appears far off at x = -30, so that being placed near the enemy does
        // not start a fight before the rope travel.
        PlayerController* hero = Character({-30, 0.2f, 0}, c.character);
        TravelThrough(hero, {-4, 0.2f, 0});
        EXPECT_EQ(enemy->isDied, c.kills) << c.character << " points against 12";
        if (c.kills) {
            // The victim's 12 points are added to both current and maximum health: 12 + 12 = 24.
            EXPECT_EQ(hero->GetCurrentHealth(), 24);
            EXPECT_EQ(hero->GetMaxHealth(), c.character + 12);
        } else {
            EXPECT_EQ(enemy->GetCurrentHealth(), 12) << "a weaker touch does nothing";
        }
        world().Destroy(&hero->Owner());
        world().Destroy(&enemy->Owner());
        // The frame after the two Destroy calls gives the world a step to settle before the next
        // pair is made.
        StepFrames(1);
    }
}

TEST_F(SpecialEnemyTest, AWeakerCharacterInTheFastAttackAreaIsBlastedAtOnceUnderSlowMotion) {
    AxeEnemySpecial* enemy = Make<AxeEnemySpecial>("Enemies/AxeSpecial");
    Character({2, 0, 0}, 11);
    // Three frames are 0.06 s, too short for a normal timed attack, so the hit must come from
    // entering the fast attack area.
    StepFrames(3, 0.02f);
    ASSERT_TRUE(enemy->isPlayerInFastAttack);
    ASSERT_EQ(hurt.size(), 1u);
    // The blast costs the enemy's own 12 points, not a fixed amount.
    EXPECT_EQ(hurt[0].amount, 12);
    EXPECT_EQ(hurt[0].cause, Method::Bomb);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
}

TEST_F(SpecialEnemyTest, AStrongerCharacterWalksThroughTheFastAttackAreaUnharmedAndTheEnemyTurns) {
    BombEnemySpecial* enemy = Make<BombEnemySpecial>("Enemies/BombSpecial");
    // 20 points beat the enemy's 12, and standing at negative x makes the turn visible as
    // Direction::Left.
    Character({-2, 0, 0}, 20);
    StepFrames(3, 0.02f);
    ASSERT_TRUE(enemy->isPlayerInFastAttack);
    EXPECT_TRUE(hurt.empty());
    EXPECT_EQ(enemy->BodyDirection(), Direction::Left);
}

TEST_F(SpecialEnemyTest, FastAttackAreasActOnlyWhileALevelIsPlayed) {
    struct Case {
        bool play;
        bool endGame;
    };
    // Each case breaks one condition: no play at all, or play that has reached its end. With 5
    // points the character would otherwise be blasted.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        GamePlayData::isPlay = c.play;
        GamePlayData::isEndGame = c.endGame;
        AxeEnemySpecial* enemy = Make<AxeEnemySpecial>("Enemies/AxeSpecial");
        PlayerController* hero = Character({2, 0, 0}, 5);
        StepFrames(3, 0.02f);
        // The flag is still raised, so what the game state holds back is the attack and not the
        // detection.
        EXPECT_TRUE(enemy->isPlayerInFastAttack);
        EXPECT_TRUE(hurt.empty()) << "isPlay " << c.play << ", isEndGame " << c.endGame;
        world().Destroy(&hero->Owner());
        world().Destroy(&enemy->Owner());
        StepFrames(1);
    }
}

TEST_F(SpecialEnemyTest, AFastAttackAreaWithoutACharacterDoesNothing) {
    AxeEnemySpecial* enemy = Make<AxeEnemySpecial>("Enemies/AxeSpecial");
    // The area's target is emptied and the callback called by hand, to show that an entry without
    // a target neither hurts nor starts slow motion.
    enemy->fastAttack->target.Reset();
    enemy->OnPlayerEnterFastAttackArea();
    EXPECT_TRUE(hurt.empty());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(SpecialEnemyTest, TheLabelShowsRedWhileTheCharacterIsWeakerAndTurnsGreenAfterAKill) {
    SwordEnemySpecial* strong = Make<SwordEnemySpecial>("Enemies/SwordSpecial");
    strong->healthController->SetMaxHealth(15, 15);
    SwordEnemySpecial* small = Make<SwordEnemySpecial>("Enemies/SwordSpecial", {12, 0, 0});
    small->healthController->SetMaxHealth(5, 5);
    PlayerController* hero = Character({-20, 0, 0}, 14);
    // The argument is the character's points: 14 against 15 leaves it one short, so the label is
    // red.
    strong->SetEnemyPoint(14);
    const Text& label = Label(strong->_enemyPoint.Get());
    EXPECT_TRUE(label.Enabled());
    EXPECT_EQ(label.text, "15");
    EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));

    // The small enemy's 5 points lift the character from 14 to 19, which passes the strong enemy's
    // 15 and turns its label green without another call to SetEnemyPoint.
    small->healthController->TakeDamage({12, 1, 0}, {1, 0, 0}, 14, Method::Player);
    ASSERT_TRUE(small->isDied);
    EXPECT_EQ(hero->GetCurrentHealth(), 19);
    EXPECT_EQ(label.color, (Color{0, 1, 0, 1})) << "recoloured by PlayerChangePoint";
    EXPECT_FALSE(small->_enemyPoint->Owner().ActiveSelf()) << "the dead enemy's label goes";
}

TEST_F(SpecialEnemyTest, OutsideTheSpecialModeTheLabelStaysHiddenAndTheSwordDealsTen) {
    GamePlayData::isSpecialMode = false;
    SwordEnemySpecial* enemy = Make<SwordEnemySpecial>("Enemies/SwordSpecial");
    enemy->SetEnemyPoint(1);
    EXPECT_FALSE(Label(enemy->_enemyPoint.Get()).Enabled());
    // The character has 5 points against 12, so in special mode a blow would cost 12; the 10
    // expected below shows that points play no part here.
    Character({1.5f, 0, 0}, 5);
    ASSERT_TRUE(StepUntil([&] { return !hurt.empty(); }, 3.0f, 0.02f));
    EXPECT_EQ(hurt[0].amount, 10);
    EXPECT_EQ(hurt[0].cause, Method::Sword);
}

TEST_F(SpecialEnemyTest, TheSpecialSwordStrikesAWeakerCharacterForItsPointsEveryOneAndAHalfSeconds) {
    struct Case {
        bool specialMode;
        int blow;
    };
    // The same enemy with 300 points deals all of them in special mode and a flat 10 outside it.
    for (const Case& c : {Case{true, 300}, Case{false, 10}}) {
        GamePlayData::isSpecialMode = c.specialMode;
        // Both cases record into the same list, so hits of the first must go before the second is
        // read.
        hurt.clear();
        SwordEnemySpecial* enemy = Make<SwordEnemySpecial>("Enemies/SwordSpecial");
        enemy->healthController->SetMaxHealth(300, 300);
        // 200 health lies below 300, so one special blow kills, yet it easily survives the three
        // blows of 10 that the interval check needs.
        PlayerController* hero = MakeTarget({1.5f, 0, 0}, 200);
        ASSERT_TRUE(StepUntil([&] { return !hurt.empty(); }, 3.0f, 0.02f));
        EXPECT_EQ(hurt[0].amount, c.blow) << "special mode " << c.specialMode;
        EXPECT_EQ(hurt[0].cause, Method::Sword);
        if (!c.specialMode) {
            ASSERT_TRUE(StepUntil([&] { return hurt.size() >= 3; }, 30.0f, 0.02f));
            EXPECT_NEAR(hurt[1].time - hurt[0].time, 1.5f, 0.1f);
            EXPECT_NEAR(hurt[2].time - hurt[1].time, 1.5f, 0.1f);
        } else {
            // Two more blows would fit into 3 s at the 1.5 s interval, so a single entry means the
            // striking has ended.
            StepGameSeconds(3.0f);
            EXPECT_EQ(hurt.size(), 1u) << "the blow of all its points killed the character";
        }
        world().Destroy(&hero->Owner());
        world().Destroy(&enemy->Owner());
        StepFrames(1);
    }
}

TEST_F(SpecialEnemyTest, TheSpecialBomberThrowsEveryFiveSecondsAndRearmsInADoubleFifthOfRealTime) {
    BombEnemySpecial* enemy = Make<BombEnemySpecial>("Enemies/BombSpecial");
    MakeTarget({6, 0, 0});
    std::vector<float> throws;
    bool held = true;
    // Three throws five seconds apart span 10 s, so 11 s leave a second for the first one to
    // start.
    const float end = Now() + 11.0f;
    float rearm = -1.0f;
    double thrownAt = 0.0;
    while (Now() < end) {
        StepFrames(1, 0.02f);
        const bool now = enemy->weapon.Get() != nullptr;
        if (held && !now) {
            throws.push_back(Now());
            // The rearm is timed on the unscaled clock because it runs in real time, while the
            // throw interval above uses Now.
            thrownAt = Time::UnscaledNow();
        }
        // The negative start value marks that nothing has been measured yet, so the first rearm is
        // kept and later ones do not overwrite it.
        if (!held && now && rearm < 0.0f) rearm = static_cast<float>(Time::UnscaledNow() - thrownAt);
        held = now;
    }
    ASSERT_EQ(throws.size(), 3u) << "it goes back to idle, so each pass throws";
    EXPECT_NEAR(throws[1] - throws[0], 5.0f, 0.06f);
    EXPECT_NEAR(rearm, 0.2f, 0.03f);
}

TEST_F(SpecialEnemyTest, ItsBombFliesTwentyTimesFasterWhileTheCharacterIsInTheFastAttackArea) {
    BombEnemySpecial* enemy = Make<BombEnemySpecial>("Enemies/BombSpecial");
    // 100 points make the character the stronger one, so entering the fast attack area does not
    // blast it and the bomb is thrown normally.
    Character({2.5f, 0, 0}, 100);
    StepFrames(2, 0.02f);
    ASSERT_TRUE(enemy->isPlayerInFastAttack);
    BombSpecial* bomb = dynamic_cast<BombSpecial*>(enemy->weapon.Get());
    // Waits for the hand to hold something other than this bomb, which is true when it is empty as
    // well as when it is re-armed.
    ASSERT_TRUE(StepUntil([&] { return enemy->weapon.Get() != bomb; }, 2.0f, 0.02f));
    EXPECT_EQ(bomb->damageReturn, 3) << "ceil(0.2 x 12)";
    // At 8 units/s the 2 units to the character take a quarter of a second; twenty times faster, a frame.
    StepFrames(2, 0.02f);
    // Two frames at 8 units/s would cover 0.32 units. At twenty times that, 160 units/s, one frame
    // covers 3.2, enough to pass x = 2.
    EXPECT_GT(bomb->GetTransform().Position().x, 2.0f);
}

TEST_F(SpecialEnemyTest, AThrownSpecialAxeReturnsWithAFifthOfTheEnemysMaximum) {
    AxeEnemySpecial* enemy = Make<AxeEnemySpecial>("Enemies/AxeSpecial");
    Character({6, 0, 0}, 100);
    // The axe is remembered before the throw because damageReturn is read once it has left the
    // hand.
    AxeSpecial* axe = dynamic_cast<AxeSpecial*>(enemy->weapon.Get());
    ASSERT_NE(axe, nullptr);
    ASSERT_TRUE(StepUntil([&] { return enemy->weapon.Get() != axe; }, 3.0f, 0.02f));
    // A fifth of 12 is 2.4, rounded up to 3.
    EXPECT_EQ(axe->damageReturn, 3);
}

TEST_F(SpecialEnemyTest, SpecialEnemiesCanPatrol) {
    auto tpl = LoadTemplate("Enemies/SwordSpecial");
    SceneObject* root = world().Instantiate(*tpl);
    // isMovable is written while the object is off, so the activation sees it and the enemy starts
    // with its patrol component running and linked back to it.
    root->SetActive(false);
    SwordEnemySpecial* enemy = root->GetComponent<SwordEnemySpecial>();
    enemy->isMovable = true;
    root->SetActive(true);
    ASSERT_NE(enemy->moveEnemy.Get(), nullptr);
    EXPECT_TRUE(enemy->moveEnemy->Enabled());
    EXPECT_EQ(enemy->moveEnemy->normalEnemy.Get(), enemy);
}

} // namespace
