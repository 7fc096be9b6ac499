/*
 * Steps the fade of a screen frame by frame and checks colours, input and the finish callback. The
 * fixture looks up the screen, its UIAnimation and two elements once, and the tests then drive
 * Show or Close and sample between frames. Input is off for as long as a fade runs, which the
 * tests see through the event system and through a tap that reaches nothing. The last test
 * rebuilds the fade's lists with Setup.
 */
#include "screens/ScreenTestWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The test screen fades over 0.25 s on a straight curve; frames of 1/16 s land exactly on it.
constexpr float Frame = 0.0625f;

class UIAnimationTest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        screen = TestScreen();
        ASSERT_NE(screen, nullptr);
        fade = screen->GetComponent<UIAnimation>();
        ASSERT_NE(fade, nullptr);
        play = Find<Image>(screen, "PlayButton");
        title = Find<Text>(screen, "Title");
        StepFrames(1, Frame); // the fade's first step takes the delta of the frame it starts in
    }
    BaseBox* screen = nullptr;
    UIAnimation* fade = nullptr;
    Image* play = nullptr;
    Text* title = nullptr;
};

TEST_F(UIAnimationTest, TheFadeInBlendsEveryListedColourFrameByFrameWithInputOff) {
    int shown = 0;
    fade->OnShowFinish = [&shown] { ++shown; };
    screen->Show();
    // The play button goes from transparent to (1, 0.6, 0, 1) and the title to opaque white.
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f};
    // Each value is checked before its frame is stepped. One frame is 0.0625 of 0.25 s, so alpha
    // rises by a quarter each time, and the fourth step reaches 1 after the loop.
    for (float k : expected) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(play->color.a, k, 1e-5f);
        EXPECT_NEAR(play->color.g, 0.6f, 1e-5f) << "the authored colour was transparent orange already";
        EXPECT_NEAR(title->color.a, k, 1e-5f);
        EXPECT_FALSE(events->Enabled()) << "no touch input while the fade runs";
        EXPECT_EQ(EventSystem::Current(), nullptr);
        EXPECT_EQ(shown, 0);
        StepFrames(1, Frame);
    }
    EXPECT_EQ(play->color, Color(1.0f, 0.6f, 0.0f, 1.0f));
    EXPECT_EQ(Find<Text>(screen, "Coins")->color, Color(1.0f, 0.84f, 0.0f, 1.0f));
    EXPECT_TRUE(events->Enabled());
    EXPECT_EQ(shown, 1);
}

TEST_F(UIAnimationTest, TheFadeOutKeepsTheColourAndTakesTheAlphaToZero) {
    ShowAndSettle(screen);
    // One frame of the short length first, because a fade's first step takes the delta of the
    // frame it starts in.
    StepFrames(1, Frame);
    screen->Close();
    // The mirror of the fade in: alpha is still 1 right after Close and loses a quarter per frame,
    // so the fourth step ends at 0 and hides the screen.
    for (float a : {1.0f, 0.75f, 0.5f, 0.25f}) {
        SCOPED_TRACE(a);
        EXPECT_NEAR(play->color.a, a, 1e-5f);
        EXPECT_NEAR(play->color.g, 0.6f, 1e-5f);
        EXPECT_FALSE(events->Enabled());
        StepFrames(1, Frame);
    }
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    // Only alpha is gone; red, green and blue stay as authored.
    EXPECT_EQ(play->color, Color(1.0f, 0.6f, 0.0f, 0.0f));
    EXPECT_EQ(title->color, Color(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(events->Enabled());
}

TEST_F(UIAnimationTest, InputComesBackTheFrameAfterTheFadeEnds) {
    int clicks = 0;
    Find<Button>(screen, "PlayButton")->onClick.AddListener([&clicks] { ++clicks; });
    screen->Show();
    // The position is taken once and used for both taps, so the two differ only in whether the
    // fade is still running.
    Vec2 at = CenterOf(screen, "PlayButton");
    Tap(at);
    EXPECT_EQ(clicks, 0) << "a tap during the fade reaches nothing";
    StepSeconds(0.5f, Frame);
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIAnimationTest, AnElementDestroyedDuringTheFadeIsSkipped) {
    screen->Show();
    StepFrames(1, Frame);
    // Destroyed one frame into the fade, while the fade still lists the image. The play pointer
    // must not be used after this.
    world().Destroy(&play->Owner());
    StepSeconds(0.5f, Frame);
    EXPECT_EQ(title->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(UIAnimationTest, SetupListsTheActiveImagesAndTextsWithTheirColours) {
    ShowAndSettle(screen);
    // Setup lists active elements only, so the screen has to be shown and settled first, which
    // also puts the colours at their full values.
    fade->Setup();
    // Everything under the screen but the hidden exclamation mark.
    EXPECT_EQ(fade->listImage.size(), 14u);
    EXPECT_EQ(fade->listText.size(), 8u);
    ASSERT_EQ(fade->listColorImage.size(), fade->listImage.size());
    ASSERT_EQ(fade->listColorText.size(), fade->listText.size());
    // Compares pair by pair, so a colour stored at the wrong index fails even when the sizes
    // agree.
    for (size_t i = 0; i < fade->listImage.size(); ++i)
        EXPECT_EQ(fade->listColorImage[i], fade->listImage[i]->color);
    EXPECT_EQ(fade->listImage[0].Get(), Find<Image>(screen, "Background"));
}

} // namespace
