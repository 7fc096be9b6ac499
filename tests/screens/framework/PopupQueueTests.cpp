/*
 * Tests how CanvasController lets popups through one at a time when they ask with SendShowRequest.
 * The fixture makes the controller first and then three boxes from one popup template, so the
 * tests can send requests in a chosen order. The popup on screen is held in latestPopupShow and
 * the waiting ones in listPopupToShow, and closing the shown one moves the queue on. The tests
 * also cover priority requests, popups shown without the queue, a destroyed popup still in the
 * queue and a disabled controller.
 */
#include "screens/ScreenTestWorld.h"

#include "screens/framework/CanvasController.h"

using namespace engine;

namespace {

class PopupQueueTest : public ScreenTestWorld {
protected:
    void SetUp() override {
        ScreenTestWorld::SetUp();
        controller = world().CreateObject("Canvas Controller")->AddComponent<CanvasController>();
        // Each call has its own Ref, so one template yields three separate boxes.
        first = Screen(firstRef, "TestPopup");
        second = Screen(secondRef, "TestPopup");
        third = Screen(thirdRef, "TestPopup");
        ASSERT_TRUE(first && second && third);
        // The controller logs a popup under its object's name, so distinct names tell the three
        // apart in the log.
        first->Owner().SetName("First");
        second->Owner().SetName("Second");
        third->Owner().SetName("Third");
    }
    static bool Shown(BaseBox* box) { return box->Owner().ActiveSelf(); }

    CanvasController* controller = nullptr;
    Ref<BaseBox> firstRef, secondRef, thirdRef;
    BaseBox* first = nullptr;
    BaseBox* second = nullptr;
    BaseBox* third = nullptr;
};

TEST_F(PopupQueueTest, TheLastControllerMadeIsTheInstance) {
    EXPECT_EQ(BaseCanvasController::Instance.Get(), controller);
    auto* later = world().CreateObject("Another")->AddComponent<BaseCanvasController>();
    EXPECT_EQ(BaseCanvasController::Instance.Get(), later);
}

TEST_F(PopupQueueTest, QueuedPopupsShowOneAtATimeAsEachCloses) {
    first->SendShowRequest();
    second->SendShowRequest();
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(Shown(second));
    EXPECT_EQ(controller->latestPopupShow.Get(), first);
    // The popup on screen has already left the list, so only the second is counted.
    EXPECT_EQ(controller->listPopupToShow.size(), 1u);
    EXPECT_TRUE(log.Contains("show popup: First"));

    StepSeconds(0.5f);
    CloseAndSettle(first);
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(second)) << "the PopupClose of the first lets the second through";
    EXPECT_EQ(controller->latestPopupShow.Get(), second);
    EXPECT_TRUE(controller->listPopupToShow.empty());
}

TEST_F(PopupQueueTest, APriorityPopupGoesToTheHeadOfTheQueue) {
    first->SendShowRequest();
    second->SendShowRequest();
    // The queue goes from second to third, second. The popup already on screen is not pushed out.
    third->SetPriority()->SendShowRequest();
    StepSeconds(0.5f);
    CloseAndSettle(first);
    EXPECT_TRUE(Shown(third));
    EXPECT_FALSE(Shown(second));
    CloseAndSettle(third);
    EXPECT_TRUE(Shown(second));
}

TEST_F(PopupQueueTest, AScreenThatIsNoPopupShowsAtOnceOutsideTheQueue) {
    first->SendShowRequest();
    BaseBox* screen = TestScreen();
    screen->SendShowRequest();
    EXPECT_TRUE(Shown(screen));
    EXPECT_EQ(controller->latestPopupShow.Get(), first);
}

TEST_F(PopupQueueTest, APopupShownDirectlyDoesNotHoldTheQueue) {
    first->Show();
    second->SendShowRequest();
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(Shown(second)) << "the queue only waits for the popup it showed itself";
}

TEST_F(PopupQueueTest, AQueuedPopupThatIsGoneIsDropped) {
    first->SendShowRequest();
    second->SendShowRequest();
    third->SendShowRequest();
    world().Destroy(&second->Owner());
    StepSeconds(0.5f);
    CloseAndSettle(first);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(Shown(third)) << "the gone head was taken off; the next waits for the next close";
    EXPECT_EQ(controller->listPopupToShow.size(), 1u);
    // Closing the first popup used up its turn on the destroyed second, so the third needs another
    // call to move on.
    controller->NextPopup();
    EXPECT_TRUE(Shown(third));
}

TEST_F(PopupQueueTest, ADisabledControllerStopsListening) {
    first->SendShowRequest();
    second->SendShowRequest();
    controller->SetEnabled(false);
    StepSeconds(0.5f);
    CloseAndSettle(first);
    EXPECT_FALSE(Shown(second));
    // Enabling does not make up for the close that went unheard. The next request moves the queue,
    // and its head is the second popup, not the third that asked.
    controller->SetEnabled(true);
    third->SendShowRequest();
    EXPECT_TRUE(Shown(second));
}

} // namespace
