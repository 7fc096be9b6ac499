/*
 * Checks the life of a screen built on BaseBox, from its creation out of a template to its
 * deactivation. A screen is made hidden, and Show enables it, which hands it a sorting order and
 * the camera, then fades it in. Close fades it out, and the deactivation at the end of that fade
 * is what runs the close callbacks. Most tests therefore step time between a call and its check,
 * and some stop halfway through a fade to turn it round.
 */
#include "screens/ScreenTestWorld.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class BaseBoxTest : public ScreenTestWorld {
protected:
    static int32_t Order(BaseBox* box) { return box->GetCanvas()->sortingOrder; }
};

TEST_F(BaseBoxTest, TheFactoryKeepsOneHiddenInstanceAtTheSceneRoot) {
    BaseBox* first = TestScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TestScreen(), first);
    EXPECT_EQ(first->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(first->Owner().ActiveSelf()) << "a screen is hidden until its first Show";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// The factory must notice that its kept instance is gone and replace it, or later callers would be
// handed a dead screen.
TEST_F(BaseBoxTest, TheFactoryMakesANewInstanceOnceTheOldOneIsGone) {
    BaseBox* first = TestScreen();
    ASSERT_NE(first, nullptr);
    world().Destroy(&first->Owner());
    // One frame lets the destruction take effect before the factory is asked again.
    StepFrames(1);
    BaseBox* second = TestScreen();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(testScreen);
    // Inactive objects are included in the search, since the new instance is still hidden. A count
    // of 1 shows that nothing of the old one remains.
    EXPECT_EQ(world().FindObjectsOfType<BaseBox>(true).size(), 1u);
}

// A wrong name gives back null and an error with the template's path, so callers have to be ready
// for null.
TEST_F(BaseBoxTest, AMissingTemplateIsAnErrorNamingIt) {
    Ref<BaseBox> none;
    EXPECT_EQ(BaseBox::FindOrCreate(none, "NoSuchScreen"), nullptr);
    EXPECT_TRUE(log.Contains("Screens/NoSuchScreen", LogLevel::Error));
}

// The counter starts at the base layer and moves on at each enabling: the screen gets 201, the
// popup 202, the screen shown again 203, and the next number asked for is 204. Numbers are not
// given back on closing, which is what puts the last screen enabled on top.
TEST_F(BaseBoxTest, SortingOrdersAreHandedOutFrom201AtEveryEnabling) {
    BaseBox* screen = TestScreen();
    BaseBox* popup = TestPopup();
    EXPECT_EQ(BaseBox::MaxIndex, BaseBox::BASE_INDEX_LAYER) << "making a screen hands out nothing";
    ShowAndSettle(screen);
    EXPECT_EQ(Order(screen), 201) << "the authored 500 is replaced";
    ShowAndSettle(popup);
    EXPECT_EQ(Order(popup), 202);

    screen->Show();
    StepFrames(2);
    EXPECT_EQ(Order(screen), 201) << "Show on an active screen does not enable it again";

    CloseAndSettle(screen);
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    ShowAndSettle(screen);
    EXPECT_EQ(Order(screen), 203) << "shown again, it goes on top of the popup";
    EXPECT_EQ(BaseBox::GetIndex(), 204);
}

TEST_F(BaseBoxTest, EachEnablingPutsTheCanvasOnTheMainCameraAndClearsThePriority) {
    SceneObject* cameraObject = world().CreateObject("Main Camera");
    cameraObject->SetTag(Camera::MainCameraTag);
    cameraObject->AddComponent<Camera>();
    BaseBox* screen = TestScreen();
    // Set while the screen is still hidden, to show that enabling it clears the flag.
    screen->SetPriority();
    ShowAndSettle(screen);
    EXPECT_FALSE(screen->priority);
    EXPECT_EQ(screen->GetCanvas()->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(screen->GetCanvas()->worldCamera.Get(), cameraObject);
}

// Callbacks from OnCloseWithAction and from Close share one list and run in the order they were
// added, followed by the PopupClose event. The second round closes without new callbacks, so it
// adds just one more PopupClose to the journal.
TEST_F(BaseBoxTest, CloseCallbacksRunOnceInOrderAtDeactivationBeforePopupClose) {
    ListenForPopupClose();
    BaseBox* popup = TestPopup();
    ShowAndSettle(popup);
    popup->OnCloseWithAction([this] { journal.lines.push_back("first"); });
    popup->Close([this] { journal.lines.push_back("second"); });
    StepFrames(2);
    EXPECT_TRUE(journal.lines.empty()) << "nothing runs before the fade-out ends";
    StepSeconds(0.5f);
    EXPECT_FALSE(popup->Owner().ActiveSelf());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first", "second", "PopupClose"}));

    ShowAndSettle(popup);
    CloseAndSettle(popup);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first", "second", "PopupClose", "PopupClose"}))
        << "the callbacks were used up by the first deactivation";
}

TEST_F(BaseBoxTest, AScreenThatIsNoPopupPostsNoPopupClose) {
    ListenForPopupClose();
    BaseBox* screen = TestScreen();
    ShowAndSettle(screen);
    screen->Close([this] { journal.lines.push_back("closed"); });
    StepSeconds(0.5f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"closed"}));
}

// Close on a hidden screen has no fade to finish, yet its callback is neither run nor lost. It
// stays in OnClose until the screen has been shown and closed again.
TEST_F(BaseBoxTest, ClosingAnInactiveScreenWaitsForItsNextDeactivation) {
    BaseBox* screen = TestScreen();
    int closed = 0;
    screen->Close([&closed] { ++closed; });
    StepSeconds(0.5f);
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(screen->OnClose.Count(), 1u);

    ShowAndSettle(screen);
    EXPECT_EQ(closed, 0);
    CloseAndSettle(screen);
    EXPECT_EQ(closed, 1);
}

TEST_F(BaseBoxTest, ShowDuringTheFadeOutFadesBackInFromThePartlyFadedColours) {
    BaseBox* screen = TestScreen();
    ShowAndSettle(screen);
    int closed = 0;
    screen->Close([&closed] { ++closed; });
    // Two frames of 0.0625 s make 0.125 s, which stops the fade between its two ends.
    StepFrames(2, 0.0625f);
    auto* play = Find<Image>(screen, "PlayButton");
    float partly = play->color.a;
    EXPECT_GT(partly, 0.0f);
    EXPECT_LT(partly, 1.0f);
    int32_t order = Order(screen);

    screen->Show();
    EXPECT_FLOAT_EQ(play->color.a, partly) << "the fade-in starts where the fade-out stopped";
    StepSeconds(0.5f);
    EXPECT_TRUE(screen->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(play->color.a, 1.0f);
    // The screen was never deactivated, so it is not enabled anew and keeps its sorting order; for
    // the same reason the close callback is still waiting.
    EXPECT_EQ(Order(screen), order);
    EXPECT_EQ(closed, 0) << "the close callback waits for the next deactivation";
    CloseAndSettle(screen);
    EXPECT_EQ(closed, 1);
}

// The reverse turn: closing after 0.125 s of fading in must carry on from the alpha reached so
// far, without a jump to full. Only the alpha goes to 0; the red channel stays at 1, ready for the
// next Show.
TEST_F(BaseBoxTest, CloseDuringTheFadeInFadesOutFromTheCurrentColours) {
    BaseBox* screen = TestScreen();
    screen->Show();
    StepFrames(2, 0.0625f);
    auto* play = Find<Image>(screen, "PlayButton");
    float partly = play->color.a;
    EXPECT_GT(partly, 0.0f);
    EXPECT_LT(partly, 1.0f);
    screen->Close();
    EXPECT_FLOAT_EQ(play->color.a, partly);
    StepFrames(2, 0.0625f);
    EXPECT_LT(play->color.a, partly);
    StepSeconds(0.5f);
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(play->color.a, 0.0f);
    EXPECT_FLOAT_EQ(play->color.r, 1.0f) << "the colour itself is kept";
}

// The request would normally go through the controller's queue. With no controller in the scene
// the popup is shown directly and an error is logged, so the request is not lost.
TEST_F(BaseBoxTest, WithoutACanvasControllerAQueuedPopupIsShownAtOnce) {
    BaseBox* popup = TestPopup();
    popup->SendShowRequest();
    EXPECT_TRUE(popup->Owner().ActiveSelf());
    EXPECT_TRUE(log.Contains("no canvas controller", LogLevel::Error));
}

} // namespace
