/*
 * Simulates pointer presses, moves and releases on a canvas and checks which object receives them.
 * Buttons bump an int on each click, while recorder components append "name.event" lines to a
 * journal, so that order can be compared as well as delivery. The recorders reach the journal
 * through a global pointer that the fixture sets before the test body and clears afterwards. The
 * numbers assume a 1080 by 1920 canvas, so (540, 960) is its centre and an element at offset (0,
 * 0) is centred there.
 */
#include "UiTestWorld.h"

#include "engine/core/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Points at the running fixture's journal between SetUp and TearDown and is null otherwise; it is
// cleared before the world goes down, so a PointerRecorder told anything during teardown drops it.
std::vector<std::string>* g_journal = nullptr;

// Records every pointer event it takes, by object name.
class PointerRecorder final : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override {
        Note("click");
        // Runs after the line is journalled, so whatever the callback sets off is recorded behind
        // "click".
        if (afterClick) afterClick();
    }
    std::function<void()> afterClick;

private:
    void Note(const std::string& what) {
        if (g_journal) g_journal->push_back(Owner().Name() + "." + what);
    }
};

// Takes drags only, like a scrolling list around buttons.
class DragRecorder final : public Component,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { g_journal->push_back(Owner().Name() + ".begin"); }
    // OnBeginDrag adds nothing to the sum, so it matches the whole pointer travel only if the
    // frame that starts the drag also delivers its delta here.
    void OnDrag(PointerEventData& d) override { moved += d.delta; }
    void OnEndDrag(PointerEventData&) override { g_journal->push_back(Owner().Name() + ".end"); }
    Vec2 moved;
};

class EventSystemTest : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        g_journal = &journal;
        canvas = MakeCanvas("Canvas");
    }
    void TearDown() override {
        g_journal = nullptr;
        UiTestWorld::TearDown();
    }
    PointerRecorder* Recorder(const std::string& name, RectTransform* parent, Vec2 position, Vec2 size) {
        // The image gives the pointer something to hit, and the recorder on the same object is the
        // first handler found from there.
        return MakeImage(name, parent, position, size)->Owner().AddComponent<PointerRecorder>();
    }

    std::vector<std::string> journal;
    RectTransform* canvas = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(EventSystemTest, TheLaterSiblingIsOnTopUntilTheOrderChanges) {
    int first = 0, second = 0;
    // A spans x 440 to 640 and B 490 to 690, so 560 lies in both and 460 only in A.
    Button* a = MakeButton("A", canvas, {0, 0}, {200, 200}, &first);
    MakeButton("B", canvas, {50, 0}, {200, 200}, &second);
    Tap(At(560, 960));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Tap(At(460, 960));
    EXPECT_EQ(first, 1) << "where only A lies, A takes it";

    a->GetTransform().SetAsLastSibling();
    Tap(At(560, 960));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(EventSystemTest, ACanvasWithAHigherSortingOrderIsOnTopWhateverItsPlaceInTheHierarchy) {
    RectTransform* popup = MakeCanvas("Popup", 10);
    RectTransform* hud = MakeCanvas("Hud", 0); // later in the hierarchy, lower order
    Recorder("PopupButton", popup, {0, 0}, {300, 300});
    Recorder("HudButton", hud, {0, 0}, {300, 300});
    Tap(At(540, 960));
    EXPECT_EQ(journal, (Lines{"PopupButton.down", "PopupButton.up", "PopupButton.click"}));

    // A nested canvas that sorts on its own rises above the popup.
    journal.clear();
    RectTransform* nested = MakeRect("Nested", hud, {0, 0}, {400, 400});
    auto* nestedCanvas = nested->Owner().AddComponent<Canvas>();
    // sortingOrder counts only while this flag is set, which is why clearing the flag alone later
    // drops the button from order 20 to below the popup's 10.
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = 20;
    Recorder("NestedButton", nested, {0, 0}, {100, 100});
    Tap(At(540, 960));
    EXPECT_EQ(journal, (Lines{"NestedButton.down", "NestedButton.up", "NestedButton.click"}));

    // Without its own sorting it sorts with the HUD again, below the popup.
    journal.clear();
    nestedCanvas->overrideSorting = false;
    Tap(At(540, 960));
    EXPECT_EQ(journal.front(), "PopupButton.down");

    std::vector<UiDrawItem> draw = world().GetSystem<UiSystem>().DrawList();
    // The list runs from back to front, the reverse of the order in which the pointer finds
    // things.
    ASSERT_EQ(draw.size(), 3u);
    EXPECT_EQ(draw[0].graphic->Owner().Name(), "HudButton");
    EXPECT_EQ(draw[1].graphic->Owner().Name(), "NestedButton");
    EXPECT_EQ(draw[2].graphic->Owner().Name(), "PopupButton");
}

TEST_F(EventSystemTest, CanvasGroupsThatDoNotBlockLetThePointerThroughAndNonInteractableOnesBlockIt) {
    int below = 0, above = 0;
    MakeButton("Below", canvas, {0, 0}, {300, 300}, &below);
    RectTransform* overlay = MakeRect("Overlay", canvas, {0, 0}, {1080, 1920});
    auto* group = overlay->Owner().AddComponent<CanvasGroup>();
    RectTransform* inner = MakeRect("Inner", overlay, {0, 0}, {600, 600});
    auto* innerGroup = inner->Owner().AddComponent<CanvasGroup>();
    Button* top = MakeButton("Above", inner, {0, 0}, {300, 300}, &above);

    Tap(At(540, 960));
    EXPECT_EQ(above, 1);

    // Set on the outer group only. The inner group around the button still blocks by itself, so
    // one ancestor that does not block is enough to let the tap through.
    group->blocksRaycasts = false;
    Tap(At(540, 960));
    EXPECT_EQ(below, 1) << "a group that does not block lets the pointer through to what is below";
    EXPECT_EQ(above, 1);

    group->blocksRaycasts = true;
    innerGroup->interactable = false;
    Tap(At(540, 960));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1) << "a non-interactable group still blocks the pointer";
    EXPECT_FALSE(top->IsInteractable());

    innerGroup->interactable = true;
    innerGroup->ignoreParentGroups = true;
    group->interactable = false;
    EXPECT_TRUE(top->IsInteractable()) << "a group that ignores its parents is not gated by them";
}

TEST_F(EventSystemTest, ADisabledButtonNeitherClicksNorLetsThePointerThrough) {
    int below = 0, clicks = 0;
    MakeButton("Below", canvas, {0, 0}, {300, 300}, &below);
    Button* button = MakeButton("Button", canvas, {0, 0}, {300, 300}, &clicks);
    button->SetInteractable(false);
    Tap(At(540, 960));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0);
    // The tint is compared after a frame has run; nothing is asked of it right after
    // SetInteractable.
    StepFrames(1);
    auto* image = button->Owner().GetComponent<Image>();
    EXPECT_EQ(image->Tint(), button->colors.disabledColor);

    button->SetInteractable(true);
    Tap(At(540, 960));
    EXPECT_EQ(clicks, 1);
    StepFrames(1);
    EXPECT_EQ(image->Tint(), button->colors.normalColor);
}

TEST_F(EventSystemTest, APressTintsTheButtonUntilRelease) {
    Button* button = MakeButton("Button", canvas, {0, 0}, {300, 300});
    auto* image = button->Owner().GetComponent<Image>();
    PressAt(At(540, 960));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->Tint(), button->colors.pressedColor);
    ReleaseAt(At(540, 960));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->Tint(), Color::White());
    button->transition = Transition::None;
    // Set by hand so that the next check sees only what the press does, with no tint left from
    // before.
    image->SetTint(Color::White());
    PressAt(At(540, 960));
    EXPECT_EQ(image->Tint(), Color::White());
    ReleaseAt(At(540, 960));
}

TEST_F(EventSystemTest, GraphicsThatAreNoRaycastTargetLetThePointerThrough) {
    Recorder("Below", canvas, {0, 0}, {300, 300});
    Image* label = MakeImage("Label", canvas, {0, 0}, {300, 300});
    label->raycastTarget = false;
    Tap(At(540, 960));
    EXPECT_EQ(journal, (Lines{"Below.down", "Below.up", "Below.click"}));
    EXPECT_TRUE(events->IsPointerOverUi());
    // Both elements start at x 390, so (10, 10) is off them; the frame that follows lets the event
    // system take in the move before it is asked.
    Input::PointerMove({10, 10});
    StepFrames(1);
    EXPECT_FALSE(events->IsPointerOverUi());
}

TEST_F(EventSystemTest, TheReleaseGoesToThePressedElementAndAClickNeedsTheSameElement) {
    // A spans x 240 to 440 and B 640 to 840: the press at 340 is on A, the release at 740 on B,
    // which hears of neither.
    Recorder("A", canvas, {-200, 0}, {200, 200});
    Recorder("B", canvas, {200, 0}, {200, 200});
    PressAt(At(340, 960));
    EXPECT_EQ(events->PressedObject()->Name(), "A");
    ReleaseAt(At(740, 960));
    EXPECT_EQ(journal, (Lines{"A.down", "A.up"}));

    journal.clear();
    PressAt(At(340, 960));
    ReleaseAt(At(20, 20)); // over nothing
    EXPECT_EQ(journal, (Lines{"A.down", "A.up"}));

    journal.clear();
    PressAt(At(340, 960));
    // The travel of (40, 30) is 50 units long, yet it stays inside A and no object here handles
    // drags, so nothing takes the press away.
    Input::PointerMove(At(360, 980));
    StepFrames(1);
    ReleaseAt(At(380, 990));
    EXPECT_EQ(journal, (Lines{"A.down", "A.up", "A.click"})) << "moving within the element keeps the click";
}

TEST_F(EventSystemTest, EventsBubbleUpToTheFirstObjectThatHandlesThem) {
    RectTransform* card = MakeImage("Card", canvas, {0, 0}, {400, 400})->GetRectTransform();
    card->Owner().AddComponent<PointerRecorder>();
    // The icon is the graphic that is hit, but it has no handler, so the events climb to its
    // parent.
    Image* icon = MakeImage("Icon", card, {0, 0}, {100, 100});
    Tap(At(540, 960));
    EXPECT_EQ(journal, (Lines{"Card.down", "Card.up", "Card.click"}));

    // A switched-off button is no handler; an enabled one on the icon takes the press instead.
    journal.clear();
    int clicks = 0;
    auto* button = icon->Owner().AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    button->SetEnabled(false);
    Tap(At(540, 960));
    EXPECT_EQ(journal, (Lines{"Card.down", "Card.up", "Card.click"}));
    journal.clear();
    button->SetEnabled(true);
    Tap(At(540, 960));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SwitchingTheEventSystemOffStopsUiInput) {
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, {300, 300}, &clicks);
    events->SetEnabled(false);
    // A disabled event system stops being the current one at once, with no frame in between.
    EXPECT_EQ(EventSystem::Current(), nullptr);
    Tap(At(540, 960));
    EXPECT_EQ(clicks, 0);

    events->SetEnabled(true);
    EXPECT_EQ(EventSystem::Current(), events);
    Tap(At(540, 960));
    EXPECT_EQ(clicks, 1);

    // Switched off between press and release: the press ends without a click.
    Button* button = world().Find("Button")->GetComponent<Button>();
    PressAt(At(540, 960));
    EXPECT_TRUE(button->IsPressed());
    events->SetEnabled(false);
    // The press ends inside SetEnabled, before the release arrives. That release falls while the
    // system is off, and switching it on again must not turn it into a late click.
    EXPECT_FALSE(button->IsPressed());
    ReleaseAt(At(540, 960));
    events->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);

    // The most recently enabled event system is the current one.
    auto* second = world().CreateObject("Second")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(), second);
    second->Owner().SetActive(false);
    EXPECT_EQ(EventSystem::Current(), events);
}

TEST_F(EventSystemTest, ATapPressedAndReleasedBetweenFramesStillClicks) {
    int clicks = 0;
    MakeButton("Button", canvas, {0, 0}, {300, 300}, &clicks);
    // Both events arrive before a frame runs. Looking only at the pointer's state in that frame
    // would find it up and miss the tap, so each event has to be kept until it is handled.
    Input::PointerDown(At(540, 960));
    Input::PointerUp(At(540, 960));
    StepFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsThePressOfTheButtonBelowIt) {
    RectTransform* list = MakeImage("List", canvas, {0, 0}, {800, 800})->GetRectTransform();
    auto* drag = list->Owner().AddComponent<DragRecorder>();
    Recorder("Item", list, {0, 0}, {300, 300});

    // The item handles no drags, so the drag climbs to the list. The list begins before the item
    // is told "up", and no click follows because the press was cancelled.
    DragPointer(At(540, 960), At(540, 1060), 4);
    EXPECT_EQ(journal, (Lines{"Item.down", "List.begin", "Item.up", "List.end"}));
    EXPECT_EQ(drag->moved, (Vec2{0, 100})) << "the move that passes the threshold is part of the drag";

    // Below the threshold it stays a click.
    journal.clear();
    // A travel of (5, 3) is about 5.8 units, too short to begin a drag, so the list records
    // nothing.
    DragPointer(At(540, 960), At(545, 963), 2);
    EXPECT_EQ(journal, (Lines{"Item.down", "Item.up", "Item.click"}));
}

TEST_F(EventSystemTest, AHandlerMayDestroyWhatWasPressed) {
    Button* button = MakeButton("Button", canvas, {0, 0}, {300, 300});
    button->onClick.AddListener([&] { world().Destroy(&button->Owner()); });
    PressAt(At(540, 960));
    // Up and down land in the same frame: the up clicks and destroys the button, and the down then
    // meets an object that is on its way out.
    Input::PointerUp(At(540, 960));
    Input::PointerDown(At(540, 960));
    StepFrames(1);
    EXPECT_EQ(world().Find("Button"), nullptr);
    StepFrames(1);
    // Taps the spot once more after the button is gone, so that a reference still held to it would
    // have a chance to show as a logged error.
    Tap(At(540, 960));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace

// Here the click handler disables the event system while the release is still being handled.
// Disabling ends an open press, so the release must have closed it by then, or the item would hear
// "up" twice; comparing the whole journal catches that.
TEST_F(EventSystemTest, AClickThatSwitchesTheEventSystemOffEndsThePressOnce) {
    PointerRecorder* item = Recorder("Item", canvas, {0, 0}, {300, 300});
    item->afterClick = [&] { events->SetEnabled(false); };
    Tap(At(540, 960));
    EXPECT_EQ(journal, (Lines{"Item.down", "Item.up", "Item.click"}));
}
