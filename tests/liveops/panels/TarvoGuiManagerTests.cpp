/*
 * Tests the manager that creates panels, puts them into their layers and tracks which popups are
 * showing. A panel is created on its first opening and reused afterwards, with the top popup kept
 * last both in the stack and among the layer's children. Closing takes the panel off the stack at
 * once, runs its callback, lets the popup queue go on, and hides the object only when the close
 * animation ends. Several tests destroy the fixture's manager and make another, since only one can
 * be published at a time.
 */
#include "liveops/LiveOpsTestWorld.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/panels/PanelAnim.h"

#include <string>
#include <vector>

using namespace engine;
using RerozEvavLiveOps::UI::PanelAnim;

namespace {

class TarvoGuiManagerTest : public LiveOpsTestWorld {
protected:
    TarvoGuiManagerTest() { plainPanels = true; }
    Transform& PopupLayer() { return manager->layerPopup->GetTransform(); }
};

TEST_F(TarvoGuiManagerTest, TheFirstManagerStaysAndALaterOneDestroysItself) {
    EXPECT_EQ(TarvoGuiManager::Instance(), manager);
    // Counted before the second manager is made. The count matches again a frame later, so the
    // duplicate took its whole object with it and not just its component.
    const int roots = static_cast<int>(world().Roots().size());
    EXPECT_EQ(MakeManager(), nullptr) << "destroyed inside its own creation";
    EXPECT_TRUE(log.Contains(
        "[TarvoGuiManager] Duplicate instance detected on TarvoGuiManager. Destroying duplicate."));
    StepFrames(1);
    EXPECT_EQ(static_cast<int>(world().Roots().size()), roots);
    EXPECT_EQ(TarvoGuiManager::Instance(), manager);
}

TEST_F(TarvoGuiManagerTest, OpeningTheSamePopupTwiceKeepsOneInstanceOnTopOfItsLayer) {
    UIPanel* claim = Open(UiPanelType::PopupClaimItem);
    UIPanel* wait = Open(UiPanelType::PopupWaitToValidate);
    ASSERT_TRUE(claim && wait);
    EXPECT_EQ(&claim->GetTransform().Parent()->Owner(), &manager->layerPopup->Owner());
    EXPECT_EQ(manager->GetTopPopup(), wait);

    // The claim popup lies under the wait popup here. Opening it again returns the same panel and
    // moves it to the top.
    EXPECT_EQ(Open(UiPanelType::PopupClaimItem), claim);
    EXPECT_EQ(manager->InitiedPanels(), 2u);
    ASSERT_EQ(manager->ShowingPopups().size(), 2u);
    // The stack runs from bottom to top, so index 0 is now the wait popup and the top one is the
    // last element.
    EXPECT_EQ(manager->ShowingPopups()[0].Get(), wait);
    EXPECT_EQ(manager->GetTopPopup(), claim);
    // Siblings are drawn in order, so the stack and the child order must change together;
    // otherwise the top popup could be covered by another.
    EXPECT_EQ(PopupLayer().Child(PopupLayer().ChildCount() - 1), &claim->GetTransform()) << "drawn in front";
}

// Neither id belongs to a kind of panel that has a layer, so there is no parent to create one
// under. The refusal leaves no half-made panel behind in the records or the hierarchy.
TEST_F(TarvoGuiManagerTest, IdsWithoutALayerDoNotOpen) {
    for (UiPanelType id : {UiPanelType::None, UiPanelType::SdkPlaceHolder}) {
        EXPECT_EQ(manager->NewPanel(id), nullptr);
        EXPECT_EQ(manager->GetPanel(id), nullptr);
    }
    EXPECT_EQ(manager->InitiedPanels(), 0u);
    EXPECT_EQ(PopupLayer().ChildCount(), 0);
}

TEST_F(TarvoGuiManagerTest, MakeElementToTopStackMovesThePanelToTheTopAndKeepsTheRestInOrder) {
    auto* a = world().CreateObject("A")->AddComponent<UIPanel>();
    auto* b = world().CreateObject("B")->AddComponent<UIPanel>();
    auto* c = world().CreateObject("C")->AddComponent<UIPanel>();
    TarvoGuiManager::PanelStack stack{Ref<UIPanel>(a), Ref<UIPanel>(b), Ref<UIPanel>(c)};
    // The panel at the bottom is chosen because it has the furthest to move: a, b, c becomes b, c,
    // a.
    auto moved = TarvoGuiManager::MakeElementToTopStack(a, stack);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].Get(), b);
    EXPECT_EQ(moved[1].Get(), c);
    EXPECT_EQ(moved[2].Get(), a);
}

TEST_F(TarvoGuiManagerTest, AManagerWithoutItsSettingsOpensNothingAndSaysWhy) {
    // The old manager has to be gone before the next line makes one, or the new one would take
    // itself for a duplicate and be destroyed.
    world().DestroyNow(&manager->Owner());
    ASSERT_EQ(TarvoGuiManager::Instance(), nullptr);
    manager = MakeManager();
    ASSERT_NE(manager, nullptr);
    // Cleared before the first frame, since the manager looks at its settings when it starts and
    // logs the problem there.
    manager->rerozEvavLiveOpsConfig = nullptr;
    StepFrames(1);
    EXPECT_TRUE(
        log.Contains("[TarvoGuiManager] No RerozEvavLiveOpsConfig on TarvoGuiManager: no panel can open"));
    EXPECT_EQ(manager->NewPanel(UiPanelType::PopupClaimItem), nullptr);
    EXPECT_TRUE(log.Contains("UIPanel with type PopupClaimItem not found in dictionary."));
    // The name passed in only labels the message, so the log shows which caller asked for the
    // settings in vain.
    EXPECT_EQ(TarvoGuiManager::LiveOpsConfig("WinStreakManager"), nullptr);
    EXPECT_TRUE(log.Contains("[WinStreakManager] TarvoGuiManager has no RerozEvavLiveOpsConfig"));
}

TEST_F(TarvoGuiManagerTest, ADeferredPopupWaitsForTheShownOneToClose) {
    UIPanel* claim = Open(UiPanelType::PopupClaimItem);
    std::vector<std::string> ran;
    // The claim popup is showing, so the entry is stored and not run.
    manager->AddPopupQueue([&] {
        ran.push_back("wait");
        Open(UiPanelType::PopupWaitToValidate);
    });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(manager->QueuedPopups(), 1u);
    claim->Close();
    // The queue moves on inside Close, without a frame in between, even though the closed popup's
    // animation is still to play.
    EXPECT_EQ(ran, std::vector<std::string>{"wait"});
    EXPECT_TRUE(Shown(manager->GetPanel(UiPanelType::PopupWaitToValidate)));
}

TEST_F(TarvoGuiManagerTest, AnEmptyQueueEntryIsDroppedAndDoesNotBlockTheQueue) {
    int ran = 0;
    // An empty function could not be called and would not open a popup whose closing moves the
    // queue on, so it is thrown out when it is met.
    manager->AddPopupQueue(nullptr);
    EXPECT_TRUE(log.Contains("[TarvoGuiManager] Dropped an empty entry of the popup queue"));
    manager->AddPopupQueue([&] { ++ran; });
    // No popup is showing, so this entry runs within AddPopupQueue itself.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(manager->QueuedPopups(), 0u);
}

// The order on close is: take the panel off the stack and reset it, run its callback, then look at
// the queue. If the queue came first, the queued entry would run before the callback could open
// its follow-up, and two popups would be up together.
TEST_F(TarvoGuiManagerTest, TheCloseCallbackRunsAfterTheTeardownAndItsPopupHoldsTheQueue) {
    UIPanel* claim = Open(UiPanelType::PopupClaimItem);
    int queued = 0;
    manager->AddPopupQueue([&] { ++queued; });
    bool dismissedFirst = false;
    claim->OnClosePanel = [&] {
        dismissedFirst = manager->GetTopPopup() == nullptr && !claim->isInited;
        Open(UiPanelType::PopupWaitToValidate);
    };
    // Set by hand, because the callback has to see it change back to false for the check to mean
    // anything.
    claim->isInited = true;
    claim->Close();
    EXPECT_TRUE(dismissedFirst) << "the callback sees the panel already dismissed";
    // The callback is emptied after its run, so reopening the same panel and closing it again does
    // not repeat an old caller's action.
    EXPECT_FALSE(claim->OnClosePanel) << "one-shot";
    EXPECT_EQ(queued, 0) << "the popup opened by the callback is shown, so the queue waits";
    EXPECT_EQ(manager->GetTopPopup(), manager->GetPanel(UiPanelType::PopupWaitToValidate));
}

TEST_F(TarvoGuiManagerTest, AClosedPopupIsHiddenOnceItsCloseStateHasPlayedOut) {
    UIPanel* claim = Open(UiPanelType::PopupClaimItem);
    // Lets the opening finish first, so the times below measure the close state alone.
    StepSeconds(0.5f);
    claim->Close();
    // Closed and hidden are two separate steps: the panel has already left the stack but is still
    // drawn for its animation.
    EXPECT_TRUE(Shown(claim));
    StepSeconds(0.15f);
    EXPECT_TRUE(Shown(claim)) << "the close state lasts 0.25 s";
    // 0.15 + 0.25 = 0.4 s after the close, well past the 0.25 s of the state.
    StepSeconds(0.25f);
    EXPECT_FALSE(Shown(claim));
    EXPECT_TRUE(log.Contains("Hide "));
}

TEST_F(TarvoGuiManagerTest, AReopenedPopupIsNotHiddenByTheEarlierClose) {
    UIPanel* claim = Open(UiPanelType::PopupClaimItem);
    StepSeconds(0.5f);
    claim->Close();
    // Reopened after 0.1 s, in the middle of the 0.25 s close state, while the hiding is still
    // pending.
    StepSeconds(0.1f);
    EXPECT_EQ(Open(UiPanelType::PopupClaimItem), claim);
    // Long enough for both the close state and the time limit of about 1 s to run out, so either
    // of them would have hidden the panel by now.
    StepSeconds(1.5f);
    EXPECT_TRUE(Shown(claim));
    EXPECT_EQ(manager->GetTopPopup(), claim);
}

TEST_F(TarvoGuiManagerTest, ACloseStateThatNeverPlaysHidesThePanelAtTheRealTimeLimit) {
    UIPanel* claim = Open(UiPanelType::PopupClaimItem);
    // The Animator will not enter this state, so waiting for its end alone would leave the closed
    // panel on screen. The time limit ends the wait.
    claim->GetComponent<PanelAnim>()->animOutState = "NoSuchState";
    StepSeconds(0.5f);
    claim->Close();
    // Still shown at 0.9 s and hidden by 1.1 s, which places the limit at about one second.
    StepSeconds(0.9f);
    EXPECT_TRUE(Shown(claim));
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown(claim));
}

TEST_F(TarvoGuiManagerTest, ClearGuiForgetsEveryPanelAndTheNextOpenMakesAFreshOne) {
    // Held as a Ref and not a raw pointer, because the object is destroyed during the test and the
    // Ref then tests false.
    Ref<UIPanel> claim(Open(UiPanelType::PopupClaimItem));
    Open(UiPanelType::PopupWaitToValidate);
    manager->ClearGui();
    EXPECT_FALSE(Shown(claim.Get()));
    EXPECT_EQ(manager->InitiedPanels(), 0u);
    EXPECT_TRUE(manager->ShowingPopups().empty());
    EXPECT_TRUE(manager->ScreenStack().empty());
    EXPECT_EQ(manager->GetPanel(UiPanelType::PopupClaimItem), nullptr);
    // The panels are hidden and forgotten within ClearGui, but their objects last until the frame
    // has run.
    StepFrames(1);
    EXPECT_FALSE(claim) << "destroyed with its layer's children";
    EXPECT_EQ(PopupLayer().ChildCount(), 0);
    UIPanel* again = Open(UiPanelType::PopupClaimItem);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Shown(again));
}

TEST_F(TarvoGuiManagerTest, StartingClearsWhatTheAuthorLeftUnderTheLayers) {
    // The fixture's manager has already started and done its clearing, so a fresh one is needed to
    // watch that step.
    world().DestroyNow(&manager->Owner());
    manager = MakeManager();
    ASSERT_NE(manager, nullptr);
    // Has to be placed before the first frame, since the layers are cleared when the manager
    // starts.
    Ref<SceneObject> leftover(world().CreateObject("Leftover", &PopupLayer()));
    StepFrames(2);
    EXPECT_FALSE(leftover);
}

TEST_F(TarvoGuiManagerTest, TextAnimShowsSmallChangesAtOnceAndCountsLargeOnesOverPhysicsSteps) {
    auto* label = world().CreateObject("Label", &PopupLayer())->AddComponent<Text>();
    // The text is right with no frame stepped, so a change of 10 is written directly and not
    // counted.
    manager->StartSequence(TarvoGuiManager::TextAnim(Ref(label), 0, 10));
    EXPECT_EQ(label->text, "10");

    manager->StartSequence(TarvoGuiManager::TextAnim(Ref(label), 0, 1000));
    StepFrames(1, 0.02f);
    EXPECT_EQ(label->text, "33") << "0.02 * (1000 / 0.3) * 0.5 = 33.3 per step, truncated";
    // With the first step this makes 0.42 s. The label must end on exactly 1000, not on a
    // truncated value just short of it.
    StepSeconds(0.4f, 0.02f);
    EXPECT_EQ(label->text, "1000");
}

TEST_F(TarvoGuiManagerTest, ProgressAnimFillsTheBarOverOneSecond) {
    auto* bar = world().CreateObject("Bar", &PopupLayer())->AddComponent<Image>();
    // Runs from empty to full in one second whatever the frame rate. The tolerance of 0.03 at the
    // halfway point leaves room for one step of 0.02; after 1.1 s the bar has to be exactly full.
    manager->StartSequence(TarvoGuiManager::ProgressAnim(Ref(bar), 0.0f, 1.0f));
    StepSeconds(0.5f, 0.02f);
    EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.03f);
    StepSeconds(0.6f, 0.02f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
}

} // namespace
