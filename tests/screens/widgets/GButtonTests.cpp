/*
 * Drives the button widgets of a test screen with simulated presses and frame steps, then reads
 * back their scale and the sound names that were played. The fixture shows the screen and lets it
 * settle before a test begins, so the presses land on a button at rest. The scale tests depend on
 * time: they step part of the preset's 0.2 s, compare, then step past the end. The last two tests
 * cover how ButtonMaster finds or adds its button and what a click on OpenButton does.
 */
#include "screens/ScreenTestWorld.h"

#include "core/common/GameSound.h"
#include "screens/widgets/ButtonMaster.h"
#include "screens/widgets/GButton.h"

using namespace engine;

namespace {

class GButtonTest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        screen = TestScreen();
        ASSERT_NE(screen, nullptr);
        ShowAndSettle(screen);
        play = Find<GButton>(screen, "PlayButton");
        ASSERT_NE(play, nullptr);
        // Showing the screen may have played sounds; the tests compare the whole list of names, so
        // it has to start empty.
        audio->Clear();
    }
    float ScaleOf(GButton* button) const { return button->GetTransform().LocalScale().x; }

    BaseBox* screen = nullptr;
    GButton* play = nullptr;
};

TEST_F(GButtonTest, TheAuthoredPresetArrives) {
    ASSERT_TRUE(play->buttonPreset);
    EXPECT_FLOAT_EQ(play->buttonPreset->scaleDown, 0.8f);
    EXPECT_FLOAT_EQ(play->buttonPreset->duration, 0.2f);
    EXPECT_EQ(play->btnName, "Play");
    ButtonPreset fresh;
    EXPECT_FLOAT_EQ(fresh.scaleDown, 0.8f);
    EXPECT_FLOAT_EQ(fresh.duration, 0.2f);
}

TEST_F(GButtonTest, APressShrinksTheButtonOverThePresetsDurationWithAClick) {
    PressAt(CenterOf(screen, "PlayButton"));
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{GameSound::ClickButton}));
    EXPECT_FLOAT_EQ(ScaleOf(play), 1.0f) << "the press starts from the recorded scale";
    StepSeconds(0.1f);
    // Halfway through the 0.2 s the scale is halfway from 1.0 to 0.8. The tolerance absorbs the
    // frame the tween starts on.
    EXPECT_NEAR(ScaleOf(play), 0.9f, 0.02f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(ScaleOf(play), 0.8f);
    EXPECT_FLOAT_EQ(play->GetTransform().LocalScale().z, 0.8f);

    ReleaseAt(CenterOf(screen, "PlayButton"));
    StepSeconds(0.1f);
    EXPECT_NEAR(ScaleOf(play), 0.9f, 0.02f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(ScaleOf(play), 1.0f);
    EXPECT_EQ(audio->Names().size(), 1u) << "the release makes no sound";
}

TEST_F(GButtonTest, AnEarlyReleaseJumpsToThePressedScaleAndGrowsBack) {
    Vec2 at = CenterOf(screen, "PlayButton");
    PressAt(at);
    StepFrames(2);
    EXPECT_GT(ScaleOf(play), 0.9f);
    ReleaseAt(at);
    // No frame is stepped after the release, so the jump to 0.8 happens inside the release itself
    // and the growth starts from there.
    EXPECT_FLOAT_EQ(ScaleOf(play), 0.8f);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(ScaleOf(play), 1.0f);
}

TEST_F(GButtonTest, AButtonThatOpensAScreenPlaysTheOpeningClickAndShrinksFromItsOwnScale) {
    auto* open = Find<GButton>(screen, "OpenButton");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->originalScale, (Vec3{1.2f, 1.2f, 1.2f}));
    PressAt(CenterOf(screen, "OpenButton"));
    StepSeconds(0.25f);
    // The preset's factor multiplies the recorded scale: 1.2 * 0.8 = 0.96.
    EXPECT_FLOAT_EQ(ScaleOf(open), 0.96f);
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{GameSound::ClickOpen}));
}

TEST_F(GButtonTest, ButtonMasterStandsBesideTheAuthoredButton) {
    auto* master = Find<ButtonMaster>(screen, "OpenButton");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetButton(), Find<Button>(screen, "OpenButton"));
    // A count of one shows that ButtonMaster reused the existing button and did not add a second.
    EXPECT_EQ(master->Owner().GetComponents<Button>().size(), 1u);

    SceneObject* bare = world().CreateObject("Bare", &screen->GetTransform());
    auto* added = bare->AddComponent<ButtonMaster>();
    ASSERT_NE(added->GetButton(), nullptr) << "an object without a button gets the standard one";
}

TEST_F(GButtonTest, TheOpenButtonsClickClosesTheScreen) {
    Tap(CenterOf(screen, "OpenButton"));
    StepSeconds(0.5f);
    EXPECT_FALSE(screen->Owner().ActiveSelf());
}

} // namespace
