/*
 * Drives the entrance and exit animations of two objects on the test screen, Menu with ten
 * elements and Hint with five, and checks their timing, end states and finish events. The fixture
 * shows the screen and lets it settle first, so its own clock, `now`, starts at zero with the
 * layout at rest. Run() steps fixed frames and advances that clock, and listeners on Menu stamp
 * each finish with it. Most timing tests replace Menu's presets with fresh defaults, start a
 * direction, then compare the stamps or sampled alphas with delay times index plus duration.
 */
#include "screens/ScreenTestWorld.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/animation/UIAutoAnimation.h"

#include <cmath>
#include <memory>

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;
// About 0.058 s, well below the 0.2 s between neighbouring elements, so a start in the wrong order
// still fails.
constexpr float Slack = 3.5f * Frame; // the first frame of a channel, and one per delay

// The cast is not checked: the element must be a Graphic, as the Text and Image entries of
// componentList are.
float AlphaOf(const Ref<Component>& element) {
    return dynamic_cast<Graphic*>(element.Get())->color.a;
}

class UIAutoAnimationTest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        screen = TestScreen();
        ASSERT_NE(screen, nullptr);
        ShowAndSettle(screen);
        menu = Find<UIAutoAnimation>(screen, "Menu");
        hint = Find<UIAutoAnimation>(screen, "Hint");
        ASSERT_TRUE(menu && hint);
        // The listeners run inside a frame, before Run() adds it to `now`, so a stamp is the time
        // at which that frame began.
        menu->EntranceAnimationFinish.AddListener([this] { entranceFinished.push_back(now); });
        menu->ExitAnimationFinish.AddListener([this] { exitFinished.push_back(now); });
    }
    // Frames of 1/60 s, keeping the time since the test's start in `now`.
    void Run(float seconds) {
        // Rounding keeps float error from dropping a frame: 0.5 s gives 30 frames even if the
        // division lands just under 30.
        int frames = static_cast<int>(std::lround(seconds / Frame));
        for (int i = 0; i < frames; ++i) {
            StepFrames(1, Frame);
            now += Frame;
        }
    }
    // A new object per call, so a test can change its presets without touching another's.
    static std::shared_ptr<SOAnimationPresets> Defaults() { return std::make_shared<SOAnimationPresets>(); }

    BaseBox* screen = nullptr;
    UIAutoAnimation* menu = nullptr;
    UIAutoAnimation* hint = nullptr;
    float now = 0.0f;
    std::vector<float> entranceFinished;
    std::vector<float> exitFinished;
};

TEST_F(UIAutoAnimationTest, TheElementsAreEveryTextThenImageInTreeOrder) {
    ASSERT_EQ(menu->componentList.size(), 10u);
    std::vector<std::string> names;
    for (auto& element : menu->componentList)
        names.push_back(element->Owner().Name() + (dynamic_cast<Text*>(element.Get()) ? ":Text" : ":Image"));
    EXPECT_EQ(names, (std::vector<std::string>{"Menu:Image", "Heading:Text", "Badge:Text", "Badge:Image",
                                               "Icon1:Image", "Icon2:Image", "Icon3:Image", "Cell1:Image",
                                               "Cell2:Image", "Cell3:Image"}));
    // Badge carries both a Text and an Image, so it takes two places in the list, each with its
    // own delay.
    EXPECT_EQ(menu->rectTransformList[2], menu->rectTransformList[3]) << "one object, one rectangle";
    EXPECT_FLOAT_EQ(menu->originalAlpha[0], 0.9f);
    EXPECT_EQ(menu->originalPosition[0], (Vec2{0, -600}));
    EXPECT_EQ(menu->originalScale[1], Vec3::One());
    EXPECT_EQ(menu->originalRotation[1], Vec3::Zero());
    ASSERT_EQ(menu->layoutGroupList.size(), 1u) << "the row; a grid is neither horizontal nor vertical";
    EXPECT_EQ(&menu->layoutGroupList[0]->Owner(), &Find<RectTransform>(screen, "Menu/Row")->Owner());
    EXPECT_EQ(hint->componentList.size(), 5u);
}

TEST_F(UIAutoAnimationTest, TheMenusRowAndGridAreLaidOutInTheirCells) {
    ExpectRectNear(Find<RectTransform>(screen, "Menu")->CanvasRect(), {90, 80, 900, 560});
    ExpectRectNear(Find<RectTransform>(screen, "Menu/Row")->CanvasRect(), {360, 420, 360, 100});
    // Three icons of 100 with gaps of 20 take 340 of the row's 360, which leaves 10 on either
    // side: 360 + 10 = 370.
    ExpectRectNear(Find<RectTransform>(screen, "Menu/Row/Icon1")->CanvasRect(), {370, 420, 100, 100});
    ExpectRectNear(Find<RectTransform>(screen, "Menu/Row/Icon3")->CanvasRect(), {610, 420, 100, 100});
    ExpectRectNear(Find<RectTransform>(screen, "Menu/Grid")->CanvasRect(), {375, 100, 330, 210});
    ExpectRectNear(Find<RectTransform>(screen, "Menu/Grid/Cell1")->CanvasRect(), {375, 210, 160, 100});
    ExpectRectNear(Find<RectTransform>(screen, "Menu/Grid/Cell2")->CanvasRect(), {545, 210, 160, 100});
    // Two cells of 160 and a gap of 10 fill the width of 330, so the third wraps to the lower row;
    // y grows upwards, 210 for the first row and 100 for the second.
    ExpectRectNear(Find<RectTransform>(screen, "Menu/Grid/Cell3")->CanvasRect(), {375, 100, 160, 100});
}

TEST_F(UIAutoAnimationTest, TenElementsFadeInOneAfterAnotherWithTheDefaultPreset) {
    menu->animationEntrancePresets = Defaults();
    menu->EntranceAnimation();
    const size_t n = menu->componentList.size();
    std::vector<float> began(n, -1.0f), done(n, -1.0f);
    for (size_t i = 0; i < n; ++i)
        EXPECT_FLOAT_EQ(AlphaOf(menu->componentList[i]), 0.0f) << i;
    while (now < 3.0f) {
        Run(Frame);
        for (size_t i = 0; i < n; ++i) {
            float alpha = AlphaOf(menu->componentList[i]);
            // -1 means not seen yet, so only the first frame that meets the condition is kept.
            if (began[i] < 0 && alpha > 0.0f) began[i] = now;
            // Exact equality is intended: the fade has to land on the authored alpha, such as
            // Menu's 0.9, not merely near it.
            if (done[i] < 0 && alpha == menu->originalAlpha[i]) done[i] = now;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(began[i], 0.2f * static_cast<float>(i), Slack);
        EXPECT_NEAR(done[i], 0.2f * static_cast<float>(i) + 0.5f, Slack);
    }
    ASSERT_EQ(entranceFinished.size(), 1u);
    // The last of ten elements starts at 0.2 x 9 = 1.8 s and fades for 0.5 s.
    EXPECT_NEAR(entranceFinished[0], 2.3f, Slack);
    EXPECT_EQ(menu->CountRunningSequencesEntrance, 0);
    ExpectRectNear(Find<RectTransform>(screen, "Menu/Row/Icon1")->CanvasRect(), {370, 420, 100, 100});
}

TEST_F(UIAutoAnimationTest, TheExitStartsWithTheLastElementAndEndsWithTheFirst) {
    menu->animationExitPresets = Defaults();
    menu->ExitAnimation();
    const size_t n = menu->componentList.size();
    std::vector<float> began(n, -1.0f), gone(n, -1.0f);
    while (now < 3.0f) {
        Run(Frame);
        for (size_t i = 0; i < n; ++i) {
            float alpha = AlphaOf(menu->componentList[i]);
            if (began[i] < 0 && alpha < menu->originalAlpha[i]) began[i] = now;
            if (gone[i] < 0 && alpha == 0.0f) gone[i] = now;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        // The delays are mirrored: with ten elements, index 9 starts at 0 and index 0 at 1.8 s,
        // gone by 2.3 s.
        float delay = 0.2f * static_cast<float>(n - 1 - i);
        EXPECT_NEAR(began[i], delay, Slack);
        EXPECT_NEAR(gone[i], delay + 0.5f, Slack);
    }
    ASSERT_EQ(exitFinished.size(), 1u);
    EXPECT_NEAR(exitFinished[0], 2.3f, Slack);
    EXPECT_TRUE(entranceFinished.empty());
}

TEST_F(UIAutoAnimationTest, WithTheAlphaChannelOffTheEntranceFinishesAtOnceAndAgainAtTheEnd) {
    auto presets = Defaults();
    presets->useAlphaAnimation = false;
    menu->animationEntrancePresets = presets;
    // Clearing the alphas first makes it visible that the disabled channel restores the authored
    // value.
    menu->SetAllColorAlpha_Zero();
    menu->EntranceAnimation();
    ASSERT_EQ(entranceFinished.size(), 1u) << "the alpha channel counts itself in and out at once";
    EXPECT_FLOAT_EQ(AlphaOf(menu->componentList[4]), menu->originalAlpha[4]) << "put in its authored state";
    Run(3.0f);
    ASSERT_EQ(entranceFinished.size(), 2u);
    // The second finish comes from the channels still on, whose last element ends at 1.8 + 0.5 s.
    EXPECT_NEAR(entranceFinished[1], 2.3f, Slack);
}

TEST_F(UIAutoAnimationTest, RestartingTheEntranceFinishesOnceWhenTheNewChannelsEnd) {
    menu->animationEntrancePresets = Defaults();
    menu->EntranceAnimation();
    Run(1.0f);
    menu->EntranceAnimation();
    EXPECT_FLOAT_EQ(AlphaOf(menu->componentList[0]), 0.0f) << "every channel starts over";
    // This runs to 5 s, past 2.3 s where the first start would have finished and 3.3 s where the
    // second does, so a leftover finish would be counted.
    Run(4.0f);
    ASSERT_EQ(entranceFinished.size(), 1u);
    EXPECT_NEAR(entranceFinished[0], 3.3f, Slack);
}

TEST_F(UIAutoAnimationTest, PositionScaleAndRotationRunFromTheirOffsetsToTheAuthoredState) {
    auto presets = Defaults();
    presets->offsetPosition = {0, -60};
    presets->offsetScale = {0.5f, 0.5f};
    presets->useRotationAnimation = true;
    presets->offsetRotation = {0, 0, 90};
    // Without delays all elements move together, so 0.25 s is the middle of Badge's 0.5 s run; by
    // default its two entries would start at 0.4 and 0.6 s.
    presets->delayPerElementPosition = presets->delayPerElementScale = presets->delayPerElementRotation = 0;
    menu->animationEntrancePresets = presets;
    auto* badge = Find<RectTransform>(screen, "Menu/Badge");
    Vec2 authored = badge->AnchoredPosition();
    menu->EntranceAnimation();
    EXPECT_EQ(badge->AnchoredPosition(), authored + Vec2(0, -60));
    // The offset gives only x and y, so z starts at 0 and has to reach 1 with the others.
    EXPECT_EQ(badge->GetTransform().LocalScale(), (Vec3{0.5f, 0.5f, 0.0f}));
    EXPECT_NEAR(badge->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
    Run(0.25f);
    // Half-way along the smoothstep curves.
    EXPECT_NEAR(badge->AnchoredPosition().y, authored.y - 30.0f, 3.0f);
    EXPECT_NEAR(badge->GetTransform().LocalScale().x, 0.75f, 0.03f);
    EXPECT_NEAR(badge->GetTransform().LocalEulerAngles().z, 45.0f, 5.0f);
    Run(0.5f);
    EXPECT_EQ(badge->AnchoredPosition(), authored);
    EXPECT_EQ(badge->GetTransform().LocalScale(), Vec3::One());
    EXPECT_NEAR(badge->GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
    ExpectRectNear(Find<RectTransform>(screen, "Menu/Row/Icon2")->CanvasRect(), {490, 420, 100, 100});
}

TEST_F(UIAutoAnimationTest, AnExitChannelThatIsOffLeavesTheElementsAsTheyAre) {
    auto presets = Defaults();
    presets->useAlphaAnimation = false;
    menu->animationExitPresets = presets;
    menu->SetColorAlpha(menu->componentList[1].Get(), 0.3f);
    menu->ExitAnimation();
    Run(3.0f);
    EXPECT_FLOAT_EQ(AlphaOf(menu->componentList[1]), 0.3f);
    // One finish comes at once from the disabled alpha channel, the other when the remaining
    // channels end.
    EXPECT_EQ(exitFinished.size(), 2u);
}

TEST_F(UIAutoAnimationTest, TheAutomaticTriggerStartsTheExitAfterTheLongestChannelAndItsTimer) {
    hint->EntranceAnimation();
    EXPECT_TRUE(hint->isEntranceAnimationRunning);
    Run(6.45f);
    // The flag outlasts the fades, which end near 0.2 x 4 + 0.5 = 1.3 s; it drops only when the
    // scheduled exit starts.
    EXPECT_TRUE(hint->isEntranceAnimationRunning);
    Run(0.1f);
    EXPECT_FALSE(hint->isEntranceAnimationRunning) << "0.2 x 5 + 0.5 + 5 = 6.5 s after the start";
}

TEST_F(UIAutoAnimationTest, ALaterStartDoesNotCancelAScheduledTrigger) {
    hint->EntranceAnimation();
    Run(1.0f);
    hint->EntranceAnimation();
    // The clock is now at 6.55 s. The second start's own trigger would come at 7.5 s, so only the
    // first can have cleared the flag.
    Run(5.55f);
    EXPECT_FALSE(hint->isEntranceAnimationRunning) << "the first start's exit came at 6.5 s";
}

TEST_F(UIAutoAnimationTest, ThePlayButtonsBindingStartsTheMenu) {
    Tap(CenterOf(screen, "PlayButton"));
    EXPECT_TRUE(menu->isEntranceAnimationRunning);
    // The counter counts channels, not elements: alpha, position and scale make 3 for all ten
    // elements.
    EXPECT_EQ(menu->CountRunningSequencesEntrance, 3) << "rotation is off in the menu's preset";
}

TEST_F(UIAutoAnimationTest, DelaysRunDownTheListOrUpIt) {
    // With five elements the delay is index x 0.5 downwards and (4 - index) x 0.5 upwards, so one
    // element always starts at 0.
    EXPECT_EQ(hint->CalculateDelayPerItem(UIAutoAnimation::DelayPerItemType::TopToBottom, 0.5f),
              (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(hint->CalculateDelayPerItem(UIAutoAnimation::DelayPerItemType::BottomToTop, 0.5f),
              (std::vector<float>{2.0f, 1.5f, 1.0f, 0.5f, 0.0f}));
}

TEST_F(UIAutoAnimationTest, WithoutPresetsADirectionIsAnError) {
    menu->animationExitPresets = nullptr;
    menu->ExitAnimation();
    EXPECT_TRUE(log.Contains("has no exit presets", LogLevel::Error));
    // The call stops at the error: no finish is raised, so a listener waiting for one is not
    // called.
    EXPECT_TRUE(exitFinished.empty());
}

} // namespace
