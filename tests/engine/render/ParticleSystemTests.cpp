/*
 * Checks the life of a particle effect: emission, looping, stopping, pausing, the sheet frame it
 * shows, and how calls reach child effects. Particles leave at even intervals over the duration,
 * and each lives for its start lifetime. An effect counts as playing until its last particle is
 * gone, even when emission has ended. Time moves only through Step, so each count can be worked
 * out from the number of frames.
 */
#include "support/TestWorld.h"

#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

class ParticleSystemTest : public TestWorld {
protected:
    // The caller gives only the fields under test. The component type is added here, and anything
    // left out keeps its default, such as looping and playing on awake.
    ParticleSystem* Make(const Json& fields, const Json& children = Json::array()) {
        Json component = fields;
        component["type"] = "ParticleSystem";
        Template tpl("effect template",
                     {{"name", "Fx"}, {"components", {component}}, {"children", children}});
        return world().Instantiate(tpl)->GetComponent<ParticleSystem>();
    }
    // A quarter of a second is exact in binary, so summed steps land precisely on emission and
    // death times.
    void Step(int frames) { StepFrames(frames, 0.25f); }
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndAOneShotEndsAfterItsParticlesDie) {
    ParticleSystem* fx =
        Make({{"duration", 1}, {"loop", false}, {"emissionCount", 4}, {"startLifetime", 0.5}});
    EXPECT_TRUE(fx->IsPlaying());
    // Four particles in one second leave at 0, 0.25, 0.5 and 0.75 s. The first is out at once,
    // before any frame has run.
    EXPECT_EQ(fx->ParticleCount(), 1);
    Step(2); // 0.5 s: particles left at 0, 0.25, 0.5; the first has died
    EXPECT_FLOAT_EQ(fx->Time(), 0.5f);
    EXPECT_EQ(fx->ParticleCount(), 2);
    Step(2); // 1 s: emission is over
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_TRUE(fx->IsPlaying());
    // Only the particle of 0.75 s is left, at age 0.25. The one of 0.5 s has just reached its
    // lifetime of 0.5 and counts as dead.
    EXPECT_EQ(fx->ParticleCount(), 1);
    Step(2);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_EQ(world().GetSystem<RenderSystem>().PlayingParticleCount(), 0);
}

TEST_F(ParticleSystemTest, LiveParticlesGiveEachLiveParticleItsEmissionNumberAndAge) {
    ParticleSystem* fx =
        Make({{"duration", 1}, {"loop", false}, {"emissionCount", 4}, {"startLifetime", 0.5}});
    std::vector<ParticleSystem::LiveParticle> live;
    Step(2); // 0.5 s: particle 0 has died, 1 left at 0.25 s, 2 leaves now
    fx->LiveParticles(live);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].index, 1);
    EXPECT_FLOAT_EQ(live[0].age, 0.25f);
    EXPECT_EQ(live[1].index, 2);
    EXPECT_FLOAT_EQ(live[1].age, 0.0f);
    Step(1);
    // The vector still holds the previous result. A size of 2 shows that the call replaces its
    // contents and does not append to them.
    fx->LiveParticles(live);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].index, 2);
    EXPECT_EQ(live[1].index, 3);
    EXPECT_FLOAT_EQ(live[1].age, 0.0f);
    Step(4);
    fx->LiveParticles(live);
    EXPECT_TRUE(live.empty());
}

TEST_F(ParticleSystemTest, ALoopingEffectWrapsItsTimeUntilStopped) {
    ParticleSystem* fx = Make({{"duration", 1}, {"emissionCount", 4}, {"startLifetime", 0.5}});
    Step(5);
    // Five steps make 1.25 s, which wraps round the one-second duration to 0.25.
    EXPECT_FLOAT_EQ(fx->Time(), 0.25f);
    EXPECT_TRUE(fx->IsEmitting());
    fx->Stop();
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_TRUE(fx->IsPlaying()) << "its particles live on";
    // The youngest particle left no later than the moment of the stop, so two steps of 0.25 s
    // outlast them all.
    Step(2);
    EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(ParticleSystemTest, ClearAndStopThenPlayRestartsWithTheNewRow) {
    ParticleSystem* fx = Make({{"playOnAwake", false}, {"textureSheetRows", 8}});
    EXPECT_FALSE(fx->IsPlaying());
    fx->Play();
    Step(3);
    // Stop alone lets live particles finish. Clearing them as well ends the effect at once.
    fx->Clear();
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(fx->ParticleCount(), 0);
    // Rows count from the top, but the rectangle's y counts from the bottom: row 0 of 8 starts at
    // 1 - 1/8 = 0.875, and row 3 at 1 - 4/8 = 0.5.
    EXPECT_EQ(fx->SheetFrame(), (Rect{0.0f, 0.875f, 1.0f, 0.125f})); // the top row
    fx->textureSheetRowIndex = 3;
    fx->Play();
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_FLOAT_EQ(fx->Time(), 0.0f);
    EXPECT_EQ(fx->ParticleCount(), 1);
    // The fourth row from the top of eight.
    EXPECT_EQ(fx->SheetFrame(), (Rect{0.0f, 0.5f, 1.0f, 0.125f}));
}

TEST_F(ParticleSystemTest, TheRowAndColumnShownStayWithinTheSheet) {
    ParticleSystem* fx =
        Make({{"textureSheetRows", 4}, {"textureSheetColumns", 2}, {"textureSheetRowIndex", 1}});
    EXPECT_EQ(fx->SheetFrame(1), (Rect{0.5f, 0.5f, 0.5f, 0.25f}));
    // Rows outside the sheet are clamped, not wrapped: 9 of 4 shows the last row, where wrapping
    // would show row 1.
    fx->textureSheetRowIndex = 9;
    EXPECT_EQ(fx->SheetFrame(), (Rect{0.0f, 0.0f, 0.5f, 0.25f})); // the bottom row
    fx->textureSheetRowIndex = -2;
    EXPECT_EQ(fx->SheetFrame(5), (Rect{0.5f, 0.75f, 0.5f, 0.25f}));
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildEffectsUnlessToldNot) {
    ParticleSystem* fx =
        Make({{"playOnAwake", false}},
             {{{"name", "Sparks"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}}});
    ParticleSystem* sparks = fx->Owner().transform.Find("Sparks")->Owner().GetComponent<ParticleSystem>();
    fx->Play(false);
    EXPECT_FALSE(sparks->IsPlaying());
    // The parent is already playing, but the call must still reach the child that was left out
    // before.
    fx->Play();
    EXPECT_TRUE(sparks->IsPlaying());
    fx->Pause();
    Step(2);
    EXPECT_TRUE(sparks->IsPaused());
    EXPECT_FLOAT_EQ(sparks->Time(), 0.0f);
    // Play after a pause resumes from the time where the effect stood, here 0, so two steps bring
    // it to 0.5.
    fx->Play();
    Step(2);
    EXPECT_FLOAT_EQ(sparks->Time(), 0.5f);
    fx->Stop();
    fx->Clear();
    EXPECT_FALSE(sparks->IsPlaying());
}

TEST_F(ParticleSystemTest, DeactivatingTheObjectEndsTheEffectAndReactivatingReplaysIt) {
    ParticleSystem* fx = Make({{"duration", 2}});
    Step(2);
    fx->Owner().SetActive(false);
    EXPECT_FALSE(fx->IsPlaying());
    fx->Owner().SetActive(true);
    EXPECT_TRUE(fx->IsPlaying());
    // Two steps had brought the time to 0.5, so 0 shows a fresh start and not a resumed one.
    EXPECT_FLOAT_EQ(fx->Time(), 0.0f);
}

} // namespace
