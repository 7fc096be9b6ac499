/*
 * Tests the effect pool through its cycle: copies are made on the first start, handed out
 * inactive, activated by the caller and free again once their TimedObject deactivates them. The
 * pool grows when no copy is free, including when one was destroyed. The static Instance through
 * which a pool type is reached is covered as well.
 */
#include "support/TestWorld.h"

#include "core/actors/EffectPools.h"
#include "engine/core/Template.h"

#include <set>

using namespace engine;

namespace {

class ObjectProviderTest : public TestWorld {
protected:
    // A pool of `size` copies of an effect that deactivates itself after one second.
    FxBloodProvider* MakePool(int size) {
        auto* pool = world().CreateObject("Pools")->AddComponent<FxBloodProvider>();
        pool->poolSize = size;
        pool->objectTemplate = std::make_shared<Template>(
            "test effect",
            Json{{"name", "Blood"}, {"components", {{{"type", "TimedObject"}, {"lifetime", 1}}}}});
        StepFrames(1); // the first start makes the copies
        return pool;
    }
};

TEST_F(ObjectProviderTest, FirstStartMakesInactiveCopiesAtTheTopOfTheScene) {
    FxBloodProvider* pool = MakePool(2);
    ASSERT_EQ(pool->objectPool.size(), 2u);
    for (auto& copy : pool->objectPool) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->ActiveSelf());
        // The pool sits on the object "Pools", but its copies are not children of it.
        EXPECT_EQ(copy->transform.Parent(), nullptr);
    }
}

TEST_F(ObjectProviderTest, GrowsWhenEveryCopyIsInUse) {
    FxBloodProvider* pool = MakePool(2);
    std::set<SceneObject*> handedOut;
    // Activating a copy is what marks it as in use. Two requests use up the pool of 2, so the
    // third makes a new copy and the set ends with three different objects.
    for (int i = 0; i < 3; ++i) {
        SceneObject* fx = pool->GetPooledObject();
        ASSERT_NE(fx, nullptr);
        EXPECT_FALSE(fx->ActiveSelf());
        fx->SetActive(true); // the caller activates it
        handedOut.insert(fx);
    }
    EXPECT_EQ(handedOut.size(), 3u);
    EXPECT_EQ(pool->objectPool.size(), 3u);
}

TEST_F(ObjectProviderTest, AnEffectReturnsToThePoolWhenItsTimeIsUp) {
    FxBloodProvider* pool = MakePool(1);
    SceneObject* fx = pool->GetPooledObject();
    fx->SetActive(true);
    StepSeconds(0.5f);
    EXPECT_NE(pool->GetPooledObject(), fx); // still showing: a new copy is made
    StepSeconds(0.6f);
    EXPECT_FALSE(fx->ActiveSelf());
    // After 1.1 s both copies are inactive, as the one made at 0.5 s was never activated. The
    // older one comes back, so the pool prefers the earlier entry.
    EXPECT_EQ(pool->GetPooledObject(), fx);
}

TEST_F(ObjectProviderTest, ADestroyedCopyIsSkippedAndReplacedByGrowth) {
    FxBloodProvider* pool = MakePool(1);
    Ref<SceneObject> first = pool->objectPool[0];
    world().Destroy(first.Get());
    StepFrames(1);
    SceneObject* fx = pool->GetPooledObject();
    ASSERT_NE(fx, nullptr);
    // Either a different pointer or an emptied reference passes, so a new copy that happens to get
    // the old address does not fail the check.
    EXPECT_TRUE(fx != first.Get() || !first);
    // The entry of the destroyed copy stays in the list and the new copy is added behind it, so
    // entries have to be tested before use.
    EXPECT_EQ(pool->objectPool.size(), 2u);
}

TEST_F(ObjectProviderTest, EachPoolPublishesTheLastCreatedInstance) {
    auto* first = world().CreateObject("A")->AddComponent<FxHitProvider>();
    EXPECT_EQ(FxHitProvider::Instance.Get(), first);
    auto* second = world().CreateObject("B")->AddComponent<FxHitProvider>();
    EXPECT_EQ(FxHitProvider::Instance.Get(), second);
    // Instance belongs to one provider type: creating hit pools leaves that of the bomb pool
    // empty.
    EXPECT_FALSE(FxBombProvider::Instance);
    world().DestroyNow(&second->Owner());
    // Destroying the published pool empties Instance. It does not fall back to the first pool,
    // although that one still exists.
    EXPECT_FALSE(FxHitProvider::Instance);
}

TEST_F(ObjectProviderTest, APoolWithoutTemplateLogsAndHandsOutNothing) {
    auto* pool = world().CreateObject("Empty")->AddComponent<FxMoneyProvider>();
    StepFrames(1);
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    EXPECT_TRUE(log.Contains("no object template", LogLevel::Error));
}

} // namespace
