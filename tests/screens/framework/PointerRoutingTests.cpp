/*
 * Checks which screen and which button receive a tap when a popup lies over a screen. Both are
 * shown in the fixture's SetUp, the popup last, so it has the higher sorting order and is asked
 * first. The tests then change one thing, such as a group's flags or a button's interactable
 * state, and count the clicks on either side.
 */
#include "screens/ScreenTestWorld.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// The test screen's play button sits at the centre of the screen; the test popup's panel covers
// the centre, with its close button in the panel's upper-right part.
class PointerRoutingTest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        screen = TestScreen();
        popup = TestPopup();
        ASSERT_TRUE(screen && popup);
        // These counters are added beside the bindings the templates already have, so a tap on the
        // close button both counts and closes the popup.
        Find<Button>(screen, "PlayButton")->onClick.AddListener([this] { ++playClicks; });
        Find<Button>(popup, "Panel/CloseButton")->onClick.AddListener([this] { ++closeClicks; });
        ShowAndSettle(screen);
        ShowAndSettle(popup);
    }
    Vec2 Centre() const { return {540.0f, 960.0f}; }

    BaseBox* screen = nullptr;
    BaseBox* popup = nullptr;
    int playClicks = 0;
    int closeClicks = 0;
};

// The centre (540, 960) lies inside both rectangles: the button spans 390 to 690 across and 900 to
// 1020 down, the panel 140 to 940 and 560 to 1360. Who gets the tap is thus decided by the sorting
// order alone.
TEST_F(PointerRoutingTest, TheMostRecentlyEnabledScreenTakesThePointer) {
    ExpectRectNear(Find<RectTransform>(screen, "PlayButton")->CanvasRect(), {390, 900, 300, 120});
    ExpectRectNear(Find<RectTransform>(popup, "Panel")->CanvasRect(), {140, 560, 800, 800});
    Tap(Centre());
    EXPECT_EQ(playClicks, 0) << "the popup's panel lies on top of the button";

    CloseAndSettle(popup);
    Tap(Centre());
    EXPECT_EQ(playClicks, 1);

    ShowAndSettle(popup);
    Tap(CenterOf(popup, "Panel/CloseButton"));
    EXPECT_EQ(closeClicks, 1);
    StepSeconds(0.5f);
    EXPECT_FALSE(popup->Owner().ActiveSelf()) << "the close button's binding closed the popup";
}

TEST_F(PointerRoutingTest, AGroupThatLetsThePointerThroughExposesWhatIsBelow) {
    // The flag covers the group's children too, so the panel's own close button stops receiving
    // taps.
    Find<CanvasGroup>(popup, "Panel")->blocksRaycasts = false;
    Tap(Centre());
    EXPECT_EQ(playClicks, 1);
    Tap(CenterOf(popup, "Panel/CloseButton"));
    EXPECT_EQ(closeClicks, 0) << "the whole panel lets the pointer through";
}

// The opposite of letting the pointer through: the panel still catches it, so neither its own
// button nor the play button below gets a click.
TEST_F(PointerRoutingTest, ANonInteractableGroupBlocksThePointerWithoutClicking) {
    Find<CanvasGroup>(popup, "Panel")->interactable = false;
    Tap(CenterOf(popup, "Panel/CloseButton"));
    EXPECT_EQ(closeClicks, 0);
    Tap(Centre());
    EXPECT_EQ(playClicks, 0);
    EXPECT_TRUE(popup->Owner().ActiveSelf());
}

TEST_F(PointerRoutingTest, ADisabledButtonTakesThePressButNotTheClick) {
    CloseAndSettle(popup);
    auto* play = Find<Button>(screen, "PlayButton");
    play->SetInteractable(false);
    int backgroundClicks = 0;
    // A clickable background would reveal a tap that fell through the disabled button in front of
    // it.
    auto* background = Find<Image>(screen, "Background")->Owner().AddComponent<Button>();
    background->onClick.AddListener([&backgroundClicks] { ++backgroundClicks; });

    // Press and release are split here so that the pressed object can be read in between.
    PressAt(Centre());
    EXPECT_EQ(events->PressedObject(), &play->Owner()) << "it still stands in front of the background";
    ReleaseAt(Centre());
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(backgroundClicks, 0);

    play->SetInteractable(true);
    Tap(Centre());
    EXPECT_EQ(playClicks, 1);
}

} // namespace
