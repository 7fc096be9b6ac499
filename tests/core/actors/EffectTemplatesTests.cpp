/*
 * Loads the real effect templates and checks how long their objects stay active. Ten of them go
 * through an ObjectProvider, which hands out a copy that the test activates, that its TimedObject
 * deactivates and that the pool then hands out again. The coin is instantiated directly and has no
 * timer, so it must outlast the wait.
 */
#include "support/TestWorld.h"

#include "core/actors/EffectPools.h"
#include "core/utils/TimedObject.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

class EffectTemplatesTest : public TestWorld {};

TEST_F(EffectTemplatesTest, EachPooledEffectShowsParticlesAndReturnsToItsPoolByItself) {
    const char* effects[] = {"FxBlood", "FxBomb",  "FxHitObject", "FxHit",       "FxMinusOneStar",
                             "FxMoney", "FxPizza", "FxShieldHit", "FxSpiderWeb", "FxVenomHiy"};
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        auto* pool = world().CreateObject(std::string("Pool ") + name)->AddComponent<ObjectProvider>();
        pool->objectTemplate = LoadTemplate(std::string("Effects/") + name);
        ASSERT_TRUE(pool->objectTemplate);
        // The pool makes its copies on its first start, so a frame has to pass before one is
        // requested.
        StepFrames(1);
        SceneObject* fx = pool->GetPooledObject();
        ASSERT_NE(fx, nullptr);
        auto* timer = fx->GetComponent<TimedObject>();
        ASSERT_NE(timer, nullptr);
        EXPECT_GT(timer->lifetime, 0.0f);
        EXPECT_NE(fx->GetComponentInChildren<ParticleSystem>(true), nullptr);
        EXPECT_NE(fx->GetComponentInChildren<MeshRenderer>(true), nullptr);

        fx->SetActive(true);
        // The extra tenth of a second leaves room for the frame in which the timer runs out.
        StepSeconds(timer->lifetime + 0.1f);
        EXPECT_FALSE(fx->ActiveSelf());
        // The same pointer shows reuse: once inactive, the copy counts as free and the pool has no
        // need to hand out another.
        EXPECT_EQ(pool->GetPooledObject(), fx);
    }
    // Checked after the loop, so a warning or error from one effect fails the test whichever
    // effect it was.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(EffectTemplatesTest, TheCoinStaysUntilPickedUp) {
    auto coin = LoadTemplate("Effects/Coin");
    ASSERT_TRUE(coin);
    SceneObject* object = world().Instantiate(*coin);
    EXPECT_EQ(object->GetComponent<TimedObject>(), nullptr);
    EXPECT_NE(object->GetComponent<MeshRenderer>(), nullptr);
    StepSeconds(6.0f);
    EXPECT_TRUE(object->ActiveSelf());
}

} // namespace
