/*
 * Drops coins, blood and pizza near a spawned character and checks the money, health, points,
 * effects and analytics that follow. Coins come from a pool and are hidden for reuse, blood is
 * destroyed, and a pizza is only deactivated, so each test looks for a different kind of
 * disappearance. The character must be spawned before a coin is enabled, because the coin takes
 * its target from the character at that moment. Events are posted by hand, and their effects are
 * checked without stepping another frame.
 */
#include "gameplay/player/PlayerWorld.h"

#include "core/common/GameSound.h"
#include "core/data/SystemData.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/FirebaseManager.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/pickups/Blood.h"
#include "gameplay/pickups/Money.h"
#include "gameplay/pickups/Pizza.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/AnalyticsServiceFixture.h"

using namespace engine;

namespace {

class PickupTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        MakeRoom();
        MakeEffectPools();
        moneyFx = MakePool<FxMoneyProvider>("Effects/FxMoney");
        pizzaFx = MakePool<FxPizzaProvider>("Effects/FxPizza");
        coins = MakePool<MoneyProvider>("Effects/Coin");
        // The coin's earn event goes to a fresh stand-in analytics service.
        Firebase::ResetForTests();
        // The service is configured before the manager is initialised, and settled afterwards, so
        // each test begins with the analytics start-up finished.
        sdk::AnalyticsService::Get().Configure(dataDir, {});
        Firebase::Instance().Initialize(false);
        SettleAnalyticsService();
        StepFrames(1);
    }
    void TearDown() override {
        Firebase::ResetForTests();
        PlayerWorld::TearDown();
    }
    using Firebase = RerozevavFoundation::Firebase::FirebaseManager;
    void Spawn(Vec3 at) {
        // A fatal assertion in a helper leaves only the helper, so the calling test would still
        // run on after a failed spawn.
        ASSERT_NE(SpawnPlayer(at), nullptr);
        StepFrames(2);
    }
    // A coin from the pool, placed and enabled as a broken box drops it.
    Money* DropCoin(Vec3 at) {
        // The pool hands out an inactive object. It is positioned before it is enabled, so the
        // coin starts its fall from the given point.
        SceneObject* coin = coins->GetPooledObject();
        coin->transform.SetPosition(at);
        coin->SetActive(true);
        return coin->GetComponent<Money>();
    }
    SceneObject* Place(const std::string& path, Vec3 at) {
        auto tpl = LoadTemplate(path);
        return world().Instantiate(*tpl, at, Quat::Identity());
    }

    FxMoneyProvider* moneyFx = nullptr;
    FxPizzaProvider* pizzaFx = nullptr;
    MoneyProvider* coins = nullptr;
};

TEST_F(PickupTest, ACoinFallsForTwoSecondsThenFliesThroughWallsIntoTheCharacter) {
    Spawn({-4, 0, 0});
    // A known starting balance lets the test tell "not yet collected" (5) from "collected once"
    // (6).
    SystemData::SetMoney(5);
    Money* coin = DropCoin({4, 6, 0});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->target.Get(), player->bodyCenter.Get());
    EXPECT_FLOAT_EQ(coin->waitTime, 2.0f);
    StepSeconds(1.9f, 0.02f);
    EXPECT_FALSE(coin->isMove);
    EXPECT_FALSE(coin->rig->IsKinematic()) << "still in free fall";
    EXPECT_TRUE(coin->col->Enabled());
    // 1.9 + 0.12 = 2.02 s, just past the waiting time of 2 s.
    StepSeconds(0.12f, 0.02f);
    EXPECT_TRUE(coin->isMove);
    EXPECT_TRUE(coin->rig->IsKinematic());
    EXPECT_FALSE(coin->col->Enabled()) << "flies without colliding";
    EXPECT_EQ(SystemData::Money(), 5);

    // A collected coin deactivates itself, so this is the sign that it has reached the character.
    ASSERT_TRUE(StepUntil([&] { return !coin->Owner().ActiveSelf(); }, 3.0f, 0.02f));
    EXPECT_EQ(SystemData::Money(), 6);
    EXPECT_EQ(audio->Count(GameSound::CollectMoney), 1);
    ASSERT_FALSE(moneyFx->objectPool.empty());
    EXPECT_TRUE(moneyFx->objectPool[0]->ActiveSelf());
    EXPECT_EQ(moneyFx->objectPool[0]->transform.Parent(), &player->bodyCenter->transform)
        << "the effect follows the character";
    EXPECT_EQ(coins->GetPooledObject(), &coin->Owner()) << "back in its pool";
    // Pending analytics work has to finish before the recorded events are read.
    SettleAnalyticsService();
    std::vector<sdk::AnalyticsParameter> earned;
    // The last matching event wins; the comparison then demands exactly these two parameters in
    // this order.
    for (const auto& event : sdk::AnalyticsService::Get().Analytics().Events())
        if (event.name == "earn_virtual_currency") earned = event.parameters;
    EXPECT_EQ(earned, (std::vector<sdk::AnalyticsParameter>{{"from", "gameplay"}, {"value", 1}}));
}

TEST_F(PickupTest, ALevelLoadHidesWaitingAndFlyingCoins) {
    Spawn({-4, 0, 0});
    Money* waiting = DropCoin({2, 6, 0});
    StepSeconds(2.1f, 0.02f);
    Money* flying = DropCoin({3, 6, 0});
    // Slowed down so that it cannot reach the character, and be hidden by collection, before the
    // level load is posted.
    waiting->speed = 0.1f;
    StepSeconds(0.04f, 0.02f);
    // Despite the variable names, the first coin is the one in flight here, after 2.14 s, and the
    // second is still falling, after 0.04 s.
    ASSERT_TRUE(waiting->isMove);
    ASSERT_FALSE(flying->isMove);
    EventDispatcher::Instance()->PostEvent(EventID::LevelLoadDone);
    EXPECT_FALSE(waiting->Owner().ActiveSelf());
    EXPECT_FALSE(flying->Owner().ActiveSelf());
}

TEST_F(PickupTest, AReviveSendsFlyingCoinsToTheNewCharacter) {
    Spawn({-4, 0, 0});
    Money* coin = DropCoin({2, 6, 0});
    // A slow coin is still on its way after 2.1 s and through the frames stepped by the second
    // spawn.
    coin->speed = 0.5f;
    StepSeconds(2.1f, 0.02f);
    ASSERT_TRUE(coin->isMove);
    PlayerController* first = player;
    Spawn({4, 0, 0});
    ASSERT_NE(player, first);
    // Posted after the spawn, so that the new character's body centre exists when the coin looks
    // for its target.
    EventDispatcher::Instance()->PostEvent(EventID::PlayerRevive);
    EXPECT_EQ(coin->target.Get(), player->bodyCenter.Get());
}

TEST_F(PickupTest, BloodHealsUpToTheMaximumAndGoesAway) {
    Spawn({0, 0, 0});
    // The maximum is 10 and the current health 5, so healing by 10 would reach 15 without the cap.
    player->healthController->SetMaxHealth(10, 5);
    SceneObject* blood = Place("Objects/Blood", {0, 0.8f, 0});
    Ref<SceneObject> ref(blood);
    StepFrames(3, 0.02f);
    EXPECT_EQ(player->healthController->CurrentHealth(), 10) << "5 + 10, held at 10";
    EXPECT_FALSE(ref) << "destroyed";
}

TEST_F(PickupTest, APizzaAddsItsValueToThePointsOnceWhenTwoPartsOfTheCharacterEnterTogether) {
    Spawn({0, 0, 0});
    player->SetModeSpecialWithHealth(30);
    // A second body of the character, overlapping the pizza in the same step as the first.
    SceneObject* arm = world().CreateObject("Arm");
    arm->SetTag("Player");
    arm->SetLayer(Layers::NameToLayer("Player"));
    // The parent is set without keeping the world position; the local position on the next line
    // then puts the sphere's centre 1.2 above the character's origin.
    arm->transform.SetParent(&player->GetTransform(), false);
    arm->transform.SetLocalPosition({0, 1.2f, 0});
    arm->AddComponent<RigidBody>()->SetIsKinematic(true);
    // The sphere spans heights 0.9 to 1.5, so it overlaps a pizza placed at 1.0 from the start.
    arm->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // Points posted before the pizza is placed must not count in the exact comparison below.
    bus->points.clear();

    SceneObject* pizza = Place("Objects/Pizza", {0, 1.0f, 0});
    EXPECT_EQ(pizza->GetComponentInChildren<Text>()->text, "+200");
    StepFrames(3, 0.02f);
    // 30 + 200 = 230; counting both bodies would give 430. The maximum rises with the health
    // instead of capping it, as it does for blood.
    EXPECT_EQ(player->GetCurrentHealth(), 230);
    EXPECT_EQ(player->GetMaxHealth(), 230);
    // The bus receives the new total, not the 200 gained, and receives it once.
    EXPECT_EQ(bus->points, std::vector<int>{230});
    EXPECT_FALSE(pizza->ActiveSelf());
    ASSERT_FALSE(pizzaFx->objectPool.empty());
    EXPECT_TRUE(pizzaFx->objectPool[0]->ActiveSelf());
}

} // namespace
