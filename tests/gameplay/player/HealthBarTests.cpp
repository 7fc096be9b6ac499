/*
 * Damages and heals the real character and reads back the alpha of the bar's frame and the fills
 * of its two images. After damage newHealth drops at once and oldHealth trails down to it; after a
 * heal oldHealth jumps ahead and newHealth grows up to it. The phases run in a fixed order of fade
 * in, hold, fill, hold and fade out, so the frame counts in a test build on one another and
 * inserting a frame shifts the later checks.
 */
#include "gameplay/player/PlayerWorld.h"

#include "core/common/Method.h"
#include "engine/ui/Image.h"
#include "gameplay/common/HealthController.h"
#include "gameplay/player/HealthBar.h"

using namespace engine;
using GameResources::Scripts::Common::Method;

namespace {

// The bar of the real character; frames of 0.05 s make the rates easy to read.
class HealthBarTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
        health = player->healthController.Get();
        // The health is set before Init because Init takes the maximum and current values from
        // this component.
        health->SetMaxHealth(10, 10);
        bar = player->Owner().GetComponentInChildren<HealthBar>();
        ASSERT_NE(bar, nullptr);
        bar->Init();
        Frames(1);
    }
    void Frames(int n) { StepFrames(n, 0.05f); }
    float Alpha() const { return bar->frame->color.a; }
    float OldFill() const { return bar->oldHealth->FillAmount(); }
    float NewFill() const { return bar->newHealth->FillAmount(); }

    HealthController* health = nullptr;
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, InitTakesTheHealthOfTheCharacter) {
    EXPECT_FLOAT_EQ(bar->maxHealth, 10.0f);
    EXPECT_FLOAT_EQ(bar->currentHealth, 10.0f);
    EXPECT_FLOAT_EQ(bar->lastHealth, 10.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "hidden at rest";
    // A second Init must not subscribe again, or one hit would reach the bar twice and the count
    // would be 3.
    bar->Init();
    EXPECT_EQ(health->OnTakeDamage.Count(), 2u) << "the character and the bar, once each";
}

TEST_F(HealthBarTest, DamageFadesInThenTrailsTheLostPartAndFadesOut) {
    health->TakeDamage({}, {1, 0, 0}, 3, Method::Sword);
    EXPECT_FLOAT_EQ(bar->lastHealth, 10.0f);
    EXPECT_FLOAT_EQ(bar->currentHealth, 7.0f);
    EXPECT_FLOAT_EQ(NewFill(), 0.7f);
    EXPECT_FLOAT_EQ(OldFill(), 1.0f);
    const Color red = bar->oldHealth->color;
    EXPECT_EQ(Color(red.r, red.g, red.b), Color::Red());

    Frames(5); // 0.25 s at 2 per second
    // Five frames give 0.5; the tolerance also admits 0.6, one frame of 0.1 further on.
    EXPECT_NEAR(Alpha(), 0.6f, 0.11f);
    EXPECT_FLOAT_EQ(OldFill(), 1.0f) << "nothing shrinks while the bar fades in";
    Frames(5);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(bar->oldHealth->color.a, 1.0f);
    EXPECT_EQ(bar->newHealth->color.a, 1.0f);

    Frames(3); // the hold
    const float start = OldFill();
    Frames(2);
    EXPECT_NEAR(start - OldFill(), 2 * 0.05f, 1e-4f) << "1 per second";
    ASSERT_TRUE(StepUntil([this] { return OldFill() <= 0.7f; }, 1.0f, 0.05f));
    EXPECT_FLOAT_EQ(OldFill(), 0.7f) << "exactly the new health";
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Frames(3); // the second hold
    // The bound of 0.9 leaves room for one frame of fading, 0.05 s at 2 per second.
    EXPECT_GE(Alpha(), 0.9f);
    Frames(11);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "faded out over half a second";
    EXPECT_FLOAT_EQ(bar->oldHealth->color.a, 0.0f);
}

TEST_F(HealthBarTest, AHealFillsTheGainedPart) {
    // The bar does not follow SetMaxHealth by itself, so Init is called again to start from 4 of
    // 10.
    health->SetMaxHealth(10, 4);
    bar->Init();
    health->Heal(3);
    EXPECT_FLOAT_EQ(NewFill(), 0.4f);
    EXPECT_FLOAT_EQ(OldFill(), 0.7f);
    EXPECT_EQ(Color(bar->oldHealth->color.r, bar->oldHealth->color.g, bar->oldHealth->color.b),
              Color::White());
    // Twelve frames are 0.6 s: half a second of fading in, then the hold, after which the fill has
    // begun to grow.
    Frames(12);
    EXPECT_GT(NewFill(), 0.4f);
    Frames(10);
    EXPECT_FLOAT_EQ(NewFill(), 0.7f);
    Frames(12);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(HealthBarTest, TheSpecialModeLeavesTheBarAlone) {
    // The mode is switched on after SetUp has run Init, so the bar still holds 10 of 10 and has to
    // keep it.
    GamePlayData::isSpecialMode = true;
    health->SetMaxHealth(10, 4);
    health->Heal(3);
    health->TakeDamage({}, {}, 2, Method::Axe);
    Frames(20);
    EXPECT_FLOAT_EQ(NewFill(), 1.0f);
    EXPECT_FLOAT_EQ(OldFill(), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(bar->currentHealth, 10.0f);
}

TEST_F(HealthBarTest, SetHealthDataSetsTheMaximumAndBothCurrentValues) {
    bar->SetHealthData(30, 12);
    EXPECT_FLOAT_EQ(bar->maxHealth, 30.0f);
    EXPECT_FLOAT_EQ(bar->currentHealth, 12.0f);
    EXPECT_FLOAT_EQ(bar->lastHealth, 12.0f);
}

} // namespace
