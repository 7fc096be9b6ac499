/*
 * Changes the stored money and checks the text, animation and particle effect of the Coins label
 * that displays it. The fixture finds the screen but leaves it hidden, so a test can set the money
 * before showing it or while it is visible. A visible label reacts to the change at once; a hidden
 * one ignores it and reads the stored total when it is shown again.
 */
#include "screens/ScreenTestWorld.h"

#include "core/data/SystemData.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "screens/widgets/UpdateResource.h"

using namespace engine;

namespace {

class UpdateResourceTest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        screen = TestScreen();
        ASSERT_NE(screen, nullptr);
    }
    std::string Label() const { return Find<Text>(screen, "Coins")->text; }
    BaseBox* screen = nullptr;
};

struct Shown {
    int total;
    const char* text;
};

class UpdateResourceTotals : public UpdateResourceTest, public ::testing::WithParamInterface<Shown> {};

// The total is set before the screen is shown, so this covers the text built on showing, not the
// reaction to a change.
TEST_P(UpdateResourceTotals, AboveTheLimitTheLabelCountsThousands) {
    SystemData::SetMoney(GetParam().total);
    ShowAndSettle(screen);
    EXPECT_EQ(Label(), GetParam().text);
}

// Shortening starts at 10000, and the thousands are cut, not rounded: 12345 gives 12K and 999999
// gives 999K, not 1000K.
INSTANTIATE_TEST_SUITE_P(Coins, UpdateResourceTotals,
                         ::testing::Values(Shown{0, "0"}, Shown{90, "90"}, Shown{9999, "9999"},
                                           Shown{10000, "10K"}, Shown{12345, "12K"}, Shown{999999, "999K"}));

TEST_F(UpdateResourceTest, AnEmptyStoreShowsZero) {
    ShowAndSettle(screen);
    EXPECT_EQ(Label(), "0");
    EXPECT_EQ(Find<UpdateResource>(screen, "Coins")->textData.Get(), Find<Text>(screen, "Coins"));
}

TEST_F(UpdateResourceTest, AChangeWhileShownUpdatesTheLabelAndPlaysTheClaim) {
    ShowAndSettle(screen);
    auto* animator = Find<Animator>(screen, "Coins");
    auto* sparkle = Find<ParticleSystem>(screen, "Coins/Sparkle");
    EXPECT_FALSE(animator->IsInState(UpdateResource::ClaimedState));
    EXPECT_FALSE(sparkle->IsPlaying());

    SystemData::SetMoney(450);
    // No frame is stepped after SetMoney, so the label, the animator state and the effect must all
    // change within that call.
    EXPECT_EQ(Label(), "450");
    EXPECT_TRUE(animator->IsInState(UpdateResource::ClaimedState));
    EXPECT_TRUE(sparkle->IsPlaying());
}

TEST_F(UpdateResourceTest, AHiddenLabelStopsListeningAndCatchesUpWhenShown) {
    ShowAndSettle(screen);
    CloseAndSettle(screen);
    SystemData::SetMoney(75);
    // The label keeps its old text while hidden, which shows that the change did not reach it.
    EXPECT_EQ(Label(), "0");
    EXPECT_FALSE(Find<ParticleSystem>(screen, "Coins/Sparkle")->IsPlaying());
    ShowAndSettle(screen);
    EXPECT_EQ(Label(), "75");
}

TEST_F(UpdateResourceTest, ALabelWithoutAnimationOrEffectStillUpdates) {
    ShowAndSettle(screen);
    auto* label = Find<UpdateResource>(screen, "Coins");
    // With both references null, the update must skip them and still write the text without
    // logging an error.
    label->animNumber = nullptr;
    label->fx = nullptr;
    SystemData::SetMoney(20000);
    EXPECT_EQ(Label(), "20K");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
