/*
 * Checks the timing of the bosses' attack cycle, which of their strikes land, and how a hit moves
 * them along their way-points. Make spawns a boss, lets it settle and wakes it; placing a target
 * in range then starts the charge. Times are mostly given in game seconds, so slow motion
 * stretches them in real time. A non-fatal hit raises countHit, knocks the boss back and sends it
 * to a way-point, with isHit set until it arrives. Tests therefore wait for isHit to clear before
 * reading the position.
 */
#include "../EnemyFixture.h"

#include "core/common/Animation.h"
#include "core/common/Method.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "gameplay/enemies/Detect.h"
#include "gameplay/enemies/EnemyAnimController.h"
#include "gameplay/enemies/bosses/Docter.h"
#include "gameplay/enemies/bosses/Venom.h"
#include "gameplay/player/ShootData.h"

using namespace engine;
using Clip = GameResources::Scripts::Common::Animation::MiniBoss;
using GameResources::Scripts::Common::Method;

namespace {

class MiniBossTest : public EnemyTest {
protected:
    template <typename T> T* Make(const std::string& path, Vec3 at = {0, 0, 0}) {
        T* made = SpawnKind<T>(path, at);
        StepPhysics(2);
        made->SetWakeUp(true);
        return made;
    }
    // The fill runs from 0 to 1 over the charge, so 0.5 means half way.
    float Charge(BaseMiniBoss* boss) { return boss->attackBar->FillAmount(); }
};

TEST_F(MiniBossTest, TheAttackBarChargesInTwoAndAHalfSecondsOfGameTime) {
    Docter* boss = Make<Docter>("Enemies/Docter");
    MakeTarget({4, 0, 0});
    // Half of the 2.5 s charge, hence a fill of 0.5.
    StepGameSeconds(1.25f);
    EXPECT_NEAR(Charge(boss), 0.5f, 0.03f);

    timeScale->SetTimeScale(0.1f);
    const double realStart = Time::UnscaledNow();
    ASSERT_TRUE(StepUntil([&] { return boss->isAttacking; }, 30.0f, 0.05f));
    // The remaining 1.25 s of game time take 12.5 s of real time at a scale of 0.1.
    EXPECT_NEAR(Time::UnscaledNow() - realStart, 12.5, 0.3) << "slow motion slows the charge";
}

TEST_F(MiniBossTest, TheDocterCycleIsChargeStrikeDrainPause) {
    Docter* boss = Make<Docter>("Enemies/Docter");
    MakeTarget({4, 0, 0});
    const float entered = Now();
    ASSERT_TRUE(StepUntil([&] { return boss->isAttacking; }, 5.0f, 0.02f));
    EXPECT_NEAR(Now() - entered, 2.5f, 0.06f);
    EXPECT_EQ(boss->animController->CurrentAnim(), Clip::Attack);
    ASSERT_TRUE(StepUntil([&] { return !hurt.empty(); }, 1.0f, 0.02f)) << "the blow at the clip's event";
    EXPECT_EQ(hurt[0].amount, 10);
    EXPECT_EQ(hurt[0].cause, Method::MiniBoss);
    ASSERT_TRUE(StepUntil([&] { return !boss->isAttacking; }, 3.0f, 0.02f));
    // The flag stays up through the strike, the drain and the pause, so it clears 3.5 s after the
    // character entered.
    EXPECT_NEAR(Now() - entered, 2.5f + 0.5f + 0.5f, 0.1f) << "0.5 s drain, 0.5 s pause";
    EXPECT_EQ(boss->animController->CurrentAnim(), Clip::Look);
    StepGameSeconds(1.25f);
    EXPECT_NEAR(Charge(boss), 0.5f, 0.05f) << "the next charge has begun";
}

TEST_F(MiniBossTest, TheDocterShotHurtsOnlyAtItsHeight) {
    struct Case {
        float rise;
        bool hurts;
    };
    // The two pairs around the limits show that the reach ends between 1.7 and 1.8 above the
    // model, and that 1.25 below it is already too low.
    for (const Case& c : {Case{1.7f, true}, Case{1.8f, false}, Case{-1.25f, false}, Case{0.0f, true}}) {
        // The boss stands at least 30 units away in z: at 30 before the first blow and at 60 after
        // it. A hit at such a distance shows that height alone decides.
        Docter* boss = Make<Docter>("Enemies/Docter", {0, 0, 30.0f * static_cast<float>(hurt.size() + 1)});
        PlayerController* hero = MakeTarget({-3, 0, 0});
        hero->GetTransform().SetPosition({-3, boss->model->transform.Position().y + c.rise, 0});
        // The list keeps growing over the cases, so each one compares with its own starting count.
        const size_t before = hurt.size();
        // Called directly, so the case needs neither a charge nor the clip's event.
        boss->TakeDamage();
        EXPECT_EQ(hurt.size() > before, c.hurts) << "root " << c.rise << " above the model; behind the boss";
        // Both are removed and a frame is stepped, so the next case does not meet the character or
        // boss of this one.
        world().Destroy(&hero->Owner());
        world().Destroy(&boss->Owner());
        StepFrames(1);
    }
}

TEST_F(MiniBossTest, OnlyATravellingCharacterHurtsItByTouch) {
    Docter* boss = Make<Docter>("Enemies/Docter");
    int taken = 0;
    boss->healthController->OnTakeDamage.Add([&](Vec3, Vec3, int, const std::string&) { ++taken; });
    PlayerController* hero = MakeTarget({-0.9f, 0.5f, 0});
    StepPhysics(3);
    EXPECT_EQ(taken, 0);
    // Moving away ends the first contact. The return to the same spot is then a new touch, this
    // time by a travelling character.
    hero->GetTransform().SetPosition({-6, 0.5f, 0});
    StepPhysics(3);
    SceneObject* stop = world().CreateObject("Stop");
    stop->transform.SetPosition({-0.9f, 0.5f, 0});
    hero->shootData = std::make_shared<ShootData>();
    hero->shootData->direction = {1, 0, 0};
    hero->moveTarget = stop;
    hero->isMove = true;
    hero->GetTransform().SetPosition({-0.9f, 0.5f, 0});
    StepPhysics(3);
    EXPECT_EQ(taken, 1);
    // The touch costs a boss 10 of its 30 points, where a normal enemy loses 1.
    EXPECT_EQ(boss->healthController->CurrentHealth(), 20);
    EXPECT_EQ(boss->countHit, 1);
}

TEST_F(MiniBossTest, AHitKnocksItBackThenItJumpsToTheNextWayPoint) {
    Docter* boss = Make<Docter>("Enemies/Docter");
    StepPhysics(2);
    int raised = 0;
    boss->OnGetHit.Add([&] { ++raised; });
    boss->healthController->TakeDamage({-0.5f, 1, 0}, {1, 0, 0}, 10, Method::Player);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(boss->isHit);
    // With collider and attack area off, the boss can neither be touched nor sense the character
    // until it has landed.
    EXPECT_FALSE(boss->collider->Enabled());
    EXPECT_FALSE(boss->attackArea->Enabled());
    // Just past the end of the knock-back, when the model has covered its full distance.
    StepGameSeconds(0.76f);
    EXPECT_NEAR(boss->modelVenom->transform.Position().x, 3.0f, 0.05f) << "knocked back the full 3 units";
    ASSERT_TRUE(StepUntil([&] { return !boss->isHit; }, 5.0f, 0.02f));
    EXPECT_NEAR(boss->GetTransform().Position().x, boss->points[0]->transform.Position().x, 1e-3f);
    EXPECT_TRUE(boss->collider->Enabled());
    EXPECT_TRUE(boss->attackArea->Enabled());
    EXPECT_NEAR(boss->hpBar->FillAmount(), 20.0f / 30.0f, 1e-3f);

    boss->healthController->TakeDamage({-0.5f, 1, 0}, {-1, 0, 0}, 10, Method::Player);
    ASSERT_TRUE(StepUntil([&] { return !boss->isHit; }, 5.0f, 0.02f));
    // The way-point index is countHit - 1, so the second hit leads to points[1].
    EXPECT_NEAR(boss->GetTransform().Position().x, boss->points[1]->transform.Position().x, 1e-3f);
}

TEST_F(MiniBossTest, AHitDuringAKnockBackCountsButStartsNoSecondOne) {
    Docter* boss = Make<Docter>("Enemies/Docter");
    boss->healthController->SetMaxHealth(50, 50);
    boss->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 10, Method::Player);
    StepGameSeconds(0.3f);
    // This blow points the other way and comes in the middle of the first knock-back. If it
    // started one of its own, the model would not end up at 3.
    boss->healthController->TakeDamage({0, 1, 0}, {-1, 0, 0}, 10, Method::Player);
    EXPECT_EQ(boss->countHit, 2);
    StepGameSeconds(0.5f);
    EXPECT_NEAR(boss->modelVenom->transform.Position().x, 3.0f, 0.05f)
        << "the first knock-back runs on alone";
    // With two hits counted by the landing, the boss goes straight to points[1] and skips
    // points[0].
    ASSERT_TRUE(StepUntil([&] { return !boss->isHit; }, 5.0f, 0.02f));
    EXPECT_NEAR(boss->GetTransform().Position().x, boss->points[1]->transform.Position().x, 1e-3f)
        << "it ends at the way-point of the hits counted";
}

TEST_F(MiniBossTest, AWallShortensTheKnockBack) {
    Docter* boss = Make<Docter>("Enemies/Docter");
    Spawn(
        R"({"name": "Wall", "position": [2.5, 1.5, 0], "components": [{"type": "BoxCollider", "size": [0.5, 3, 4]}]})");
    StepPhysics(2);
    boss->healthController->TakeDamage({-0.5f, 1, 0}, {1, 0, 0}, 10, Method::Player);
    StepGameSeconds(0.76f);
    // The wall is 0.5 wide and centred at 2.5, so its near face is at 2.25. Less 0.7 * 0.95 =
    // 0.665, the model stops near 1.585 instead of 3.
    EXPECT_NEAR(boss->modelVenom->transform.Position().x, 2.25f - 0.7f * 0.95f, 0.1f)
        << "stopped at the wall";
}

TEST_F(MiniBossTest, PastItsLastWayPointItStaysAndRemainsHurtable) {
    Docter* boss = Make<Docter>("Enemies/Docter");
    // The usual 30 points would be used up by the three hits below. With 50 the boss still has 20
    // left, exactly what the last blow takes.
    boss->healthController->SetMaxHealth(50, 50);
    for (int hit = 1; hit <= 3; ++hit) {
        boss->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 10, Method::Player);
        ASSERT_TRUE(StepUntil([&] { return !boss->isHit; }, 8.0f, 0.02f)) << "hit " << hit;
    }
    EXPECT_EQ(boss->countHit, 3);
    EXPECT_TRUE(boss->collider->Enabled()) << "still hurtable";
    EXPECT_TRUE(boss->attackArea->Enabled());
    boss->healthController->TakeDamage({0, 1, 0}, {1, 0, 0}, 20, Method::Player);
    EXPECT_TRUE(boss->isDied) << "and the level stays winnable";
    EXPECT_FALSE(boss->canvas->ActiveSelf()) << "the bars go at death";
}

TEST_F(MiniBossTest, VenomStrikesACharacterInsideItsAreaOncePerStrike) {
    Venom* boss = Make<Venom>("Enemies/Venom");
    // The pool is added after the spawn but before any time passes, so it is there before the
    // first strike.
    AddPool<FxVenomHiyProvider>("FxVenomHiyProvider", "Effects/FxVenomHiy");
    MakeTarget({2, 0, 0});
    // The charge of 2.5 s and 0.4 s until the strike, plus 0.1 s of margin.
    StepGameSeconds(2.5f + 0.4f + 0.1f);
    EXPECT_TRUE(boss->hitArea->Enabled());
    ASSERT_EQ(hurt.size(), 1u);
    EXPECT_EQ(hurt[0].amount, 10);
    EXPECT_EQ(hurt[0].cause, Method::MiniBoss);
    StepGameSeconds(0.5f);
    EXPECT_FALSE(boss->hitArea->Enabled());
    // The character stood inside the area for as long as it was on, and was still hurt just once.
    EXPECT_EQ(hurt.size(), 1u);
    StepGameSeconds(4.5f);
    EXPECT_EQ(hurt.size(), 2u) << "the next strike";
}

TEST_F(MiniBossTest, ItTurnsToFaceATravellingCharacterBehindIt) {
    Docter* boss = Make<Docter>("Enemies/Docter");
    PlayerController* hero = MakeTarget({-5, 3, 0});
    // The sign of the cone's axis at the start is kept, so the turn can be checked as an exact
    // reversal.
    const float axis = boss->attackArea->Direction().x;
    StepGameSeconds(0.2f);
    EXPECT_EQ(boss->BodyDirection(), Direction::Right) << "not while the character stands";
    SceneObject* stop = world().CreateObject("Stop");
    // The stop point is the character's own position, so it counts as travelling but stays behind
    // the boss.
    stop->transform.SetPosition({-5, 3, 0});
    hero->shootData = std::make_shared<ShootData>();
    hero->shootData->direction = {-1, 0, 0};
    hero->moveTarget = stop;
    hero->isMove = true;
    StepGameSeconds(0.6f);
    EXPECT_EQ(boss->BodyDirection(), Direction::Left);
    EXPECT_FLOAT_EQ(boss->attackArea->Direction().x, -axis);
    // The model is turned by its local rotation, where 270 is facing left.
    EXPECT_NEAR(boss->model->transform.LocalEulerAngles().y, 270.0f, 1.0f);
}

} // namespace
